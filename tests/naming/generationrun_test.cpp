#include "naming/generationrun.h"

#include "core/text.h"
#include "shippedtables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace hmf::naming {
namespace {

using test::fixture;
using test::shippedTables;

RunSettings settingsFor(const char* surname, const char* characters, std::uint64_t seed)
{
    RunSettings run;
    run.surname = surname;
    run.sex = "男";
    run.birth = {2019, 5, 5, 5};
    run.seed = seed;
    run.characters = core::splitCharacters(characters);
    return run;
}

struct Driven
{
    RunEnd end = RunEnd::Going;
    RunCounts counts;
    std::vector<std::string> titles; // of the rows handed over, in order
    int candidates = 0;              // of those rows
    int duplicates = 0;              // draws that listed nothing new
};

// Starts a run and drives it to its end, each draw seen through the generator's own counters.
Driven drive(const RunSettings& run, const DrawSettings& draw, int drawLimit)
{
    SessionState session;
    NameGenerator generator(shippedTables(), session);
    EXPECT_TRUE(generator.start(run).started());
    GenerationRun driver(generator, drawLimit);
    Driven out;
    driver.finish(draw, [&](DrawResult& row) {
        out.titles.push_back(row.title);
        out.candidates += row.candidate;
    });
    EXPECT_FALSE(generator.running());
    EXPECT_EQ(driver.counts().drawn, generator.drawCount());
    out.end = driver.end();
    out.counts = driver.counts();
    out.duplicates = out.counts.drawn - out.counts.listed - out.counts.leftOut;
    return out;
}

TEST(GenerationRunTest, EndsAndCountsAsItsRunWent)
{
    RunSettings one = settingsFor("林", "", 1);
    one.characters.reset();
    one.libraryFile = fixture("one.fne");
    DrawSettings single;
    single.length = 1;
    single.threshold = 0;

    DrawSettings three;
    three.length = 3;
    DrawSettings high = three;
    high.threshold = 101;
    // 杜子腾 sounds like 肚子疼: left out unless asked for.
    DrawSettings keepAll;
    keepAll.leaveOutFaulty = false;
    keepAll.threshold = 0;
    DrawSettings leaveOut = keepAll;
    leaveOut.leaveOutFaulty = true;
    const char* const kSixty = "子涵轩浩宇博文明华德佳怡欣然若琪思远嘉俊雨泽梓萱诗晨晓阳天"
                               "乐安宁静雅婷志强海峰云飞春秋冬梅兰竹菊松柏山川林森";

    struct Case
    {
        const char* what;
        RunSettings run;
        DrawSettings draw;
        int drawLimit;
        RunEnd end;
        int drawn, listed, leftOut; // -1: not fixed by the case
    };
    const Case cases[] = {
        // One name, then more than 500 repeats in a row.
        {"one character", one, single, NameGenerator::kMaxDraws, RunEnd::Duplicates, 502, 1, 0},
        {"generator's limit", settingsFor("林", kSixty, 42), three, NameGenerator::kMaxDraws,
         RunEnd::DrawLimit, 5000, -1, -1},
        {"caller's limit", settingsFor("林", kSixty, 42), high, 100, RunEnd::DrawLimit, 100, -1,
         -1},
        {"limit of one", settingsFor("林", kSixty, 42), three, 1, RunEnd::DrawLimit, 1, 1, 0},
        {"all listed", settingsFor("杜", "子腾", 7), keepAll, NameGenerator::kMaxDraws,
         RunEnd::Duplicates, -1, 4, 0},
        {"one left out", settingsFor("杜", "子腾", 7), leaveOut, NameGenerator::kMaxDraws,
         RunEnd::Duplicates, -1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Driven d = drive(c.run, c.draw, c.drawLimit);
        EXPECT_EQ(d.end, c.end);
        if (c.drawn >= 0) {
            EXPECT_EQ(d.counts.drawn, c.drawn);
        }
        if (c.listed >= 0) {
            EXPECT_EQ(d.counts.listed, c.listed);
        }
        if (c.leftOut >= 0) {
            EXPECT_EQ(d.counts.leftOut, c.leftOut);
            EXPECT_EQ(d.counts.leftOutSound, c.leftOut); // 杜子腾 is left out for its sound
        }
        // Every row handed over is listed and counted once; kept rows are the candidates.
        EXPECT_EQ(static_cast<int>(d.titles.size()), d.counts.listed);
        EXPECT_EQ(d.counts.kept, d.candidates);
        EXPECT_GE(d.duplicates, 0);
        if (c.draw.threshold == 0) {
            EXPECT_EQ(d.counts.kept, d.counts.listed);
        }
        if (c.draw.threshold > 100) {
            EXPECT_EQ(d.counts.kept, 0);
        }
    }
}

// The window draws a slice at a time and reads its controls between slices: a slice with no
// time to spare draws once, and slices add up to the run a single call makes.
TEST(GenerationRunTest, StepsAddUpToTheWholeRunAndTakeTheSettingsOfTheirTime)
{
    const RunSettings run = settingsFor("林", "宇轩明杰", 11);
    DrawSettings draw;
    const Driven whole = drive(run, draw, NameGenerator::kMaxDraws);

    SessionState session;
    NameGenerator generator(shippedTables(), session);
    ASSERT_TRUE(generator.start(run).started());
    GenerationRun stepped(generator);
    std::vector<std::string> titles;
    const auto keep = [&](DrawResult& row) { titles.push_back(row.title); };
    int steps = 0;
    while (stepped.running()) {
        const int before = stepped.counts().drawn;
        stepped.step(draw, std::chrono::steady_clock::duration::zero(), keep);
        EXPECT_EQ(stepped.counts().drawn, before + 1);
        ++steps;
    }
    EXPECT_EQ(steps, whole.counts.drawn);
    EXPECT_EQ(titles, whole.titles);
    EXPECT_EQ(stepped.end(), whole.end);

    // The length lowered after the first slice: one name of two given characters, then the four
    // of one.
    ASSERT_TRUE(generator.start(run).started());
    GenerationRun changed(generator);
    titles.clear();
    changed.step(draw, std::chrono::steady_clock::duration::zero(), keep);
    draw.length = 1;
    changed.finish(draw, keep);
    ASSERT_EQ(titles.size(), 5u);
    EXPECT_EQ(core::splitCharacters(titles[0].substr(0, titles[0].find('['))).size(), 3u);
    for (std::size_t i = 1; i < titles.size(); ++i)
        EXPECT_EQ(core::splitCharacters(titles[i].substr(0, titles[i].find('['))).size(), 2u);
}

TEST(GenerationRunTest, StoppedRunDrawsNoMore)
{
    SessionState session;
    NameGenerator generator(shippedTables(), session);
    ASSERT_TRUE(generator.start(settingsFor("林", "宇轩明杰德华", 3)).started());
    GenerationRun driver(generator);
    int rows = 0;
    const auto count = [&](DrawResult&) { ++rows; };
    driver.step({}, std::chrono::steady_clock::duration::zero(), count);
    driver.stop();
    EXPECT_EQ(driver.end(), RunEnd::Stopped);
    EXPECT_FALSE(generator.running());
    driver.finish({}, count);
    EXPECT_EQ(driver.counts().drawn, 1);
    EXPECT_EQ(rows, driver.counts().listed);
    EXPECT_TRUE(driver.status());

    // A generator that did not start gives a run that is over before its first draw.
    NameGenerator idle(shippedTables(), session);
    GenerationRun never(idle);
    never.finish({}, count);
    EXPECT_EQ(never.end(), RunEnd::Stopped);
    EXPECT_EQ(never.counts().drawn, 0);
}

} // namespace
} // namespace hmf::naming
