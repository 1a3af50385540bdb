#pragma once
// One run of the name generator from its start to its end, stepped by its caller: the window
// draws a slice of names between its events, `hmf generate` draws to the end at once. The run
// counts what it drew, listed and kept, ends at its draw limit and says how it ended.

#include "core/result.h"
#include "naming/generator.h"

#include <chrono>
#include <functional>

namespace hmf::naming {

// Where a run stands.
enum class RunEnd {
    Going,      // more draws to come
    Stopped,    // its caller stopped it
    DrawLimit,  // it made as many draws as it may
    Duplicates, // more than NameGenerator::kMaxDuplicateStreak repeated names in a row
    Fault,      // it cannot go on: GenerationRun::status() says why
};

struct RunCounts
{
    int drawn = 0;            // draws made
    int listed = 0;           // new names listed
    int kept = 0;             // of those, the candidates
    int leftOut = 0;          // new names the leave-out option dropped
    int leftOutSound = 0;     // of those, for a bad sound
    int leftOutCharacter = 0; // for a character outside the general table
};

class GenerationRun
{
  public:
    // Hands over a listed row; the receiver may move from it.
    using RowSink = std::function<void(DrawResult&)>;

    // A run of `generator`, which has started; it ends after `drawLimit` draws at the most (the
    // generator's own limit holds as well).
    explicit GenerationRun(NameGenerator& generator, int drawLimit = NameGenerator::kMaxDraws);

    // Draws with `settings` until the run ends or `budget` has passed since the call (checked
    // after each draw, so at least one draw is made), handing each new listed name to `onRow`.
    void step(const DrawSettings& settings, std::chrono::steady_clock::duration budget,
              const RowSink& onRow);
    // Draws until the run ends.
    void finish(const DrawSettings& settings, const RowSink& onRow);
    void stop();

    bool running() const { return m_end == RunEnd::Going; }
    RunEnd end() const { return m_end; }
    const RunCounts& counts() const { return m_counts; }
    // Why the run ended with RunEnd::Fault; ok otherwise.
    const core::Status& status() const { return m_status; }

  private:
    NameGenerator& m_generator;
    int m_drawLimit;
    RunEnd m_end;
    RunCounts m_counts;
    core::Status m_status;
    DrawResult m_result; // one result serves every draw: its texts keep their storage
};

} // namespace hmf::naming
