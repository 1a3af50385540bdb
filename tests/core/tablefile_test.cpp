// tables.bin: every table mapped from it is what its text files parse to, and a file that is
// missing, stale or damaged gives way to the text files with the same tables as a result.

#include "core/datafile.h"
#include "core/flat.h"
#include "core/gbk.h"
#include "core/tablefile.h"
#include "core/tables.h"
#include "naming/verse.h"
#include "tests/testresult.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hmf::core {
namespace {

namespace fs = std::filesystem;

// The build's data folder: the text tables and the tables.bin made from them.
fs::path dataDir()
{
    const char* dir = std::getenv("HMF_DATA_DIR");
    return dir ? dir : "data";
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The groups that tables.bin holds (the smallest tables are parsed at every start).
unsigned fileParts()
{
    unsigned parts = 0;
    for (const auto& group : tableGroups())
        parts |= group.key.empty() ? 0 : group.part;
    return parts;
}

// Every group's form and the verse table's: equal forms are equal tables.
std::vector<std::string> formsOf(const fs::path& dir, unsigned* mapped = nullptr)
{
    const auto tables = loadTables(dir);
    EXPECT_TRUE(hmf::test::succeeded(tables));
    const auto verse = naming::VerseTable::load(dir / naming::kVerseFileName);
    EXPECT_TRUE(hmf::test::succeeded(verse));
    if (!tables || !verse)
        return {};
    if (mapped)
        *mapped = (*tables)->mappedParts();
    std::vector<std::string> forms;
    for (const auto& group : tableGroups())
        forms.push_back((*tables)->archived(group.part));
    forms.push_back(verse->archived());
    return forms;
}

// Copies of the data folder that a test may change, each in a folder of its own (a mapped file
// is known by its path, size and time, and a file rewritten within a clock tick keeps all three).
class DataCopy : public ::testing::Test
{
  public:
    void TearDown() override
    {
        // File by file: Windows cannot remove a file that the process has mapped, which then
        // stays in the temporary folder (and MinGW's std::filesystem::remove_all tries it again
        // and again without end).
        std::error_code ignored;
        for (int i = 0; i < m_copies; ++i) {
            const auto dir = m_root / std::to_string(i);
            std::vector<fs::path> files;
            for (fs::directory_iterator it(dir, ignored), end; it != end; it.increment(ignored))
                files.push_back(it->path());
            for (const auto& file : files)
                fs::remove(file, ignored);
            fs::remove(dir, ignored);
        }
        fs::remove(m_root, ignored);
    }
    // A new copy of `from`, with its tables.bin or without it: a mapped tables.bin cannot be
    // removed on Windows, so a test that wants the text alone copies again.
    fs::path copy(fs::path from = dataDir(), bool withTableFile = true)
    {
        m_dir = m_root / std::to_string(m_copies++);
        fs::create_directories(m_dir);
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.is_regular_file() &&
                (withTableFile || entry.path().filename() != kTableFileName))
                fs::copy_file(entry.path(), m_dir / entry.path().filename(),
                              fs::copy_options::overwrite_existing); // left by an earlier run
        return m_dir;
    }
    // Replaces `from` by `to` (UTF-8) at its first place in a GBK file of the copy.
    void change(const char* file, std::string_view from, std::string_view to)
    {
        auto text = readGbkFile(m_dir / file);
        ASSERT_TRUE(hmf::test::succeeded(text));
        const auto at = text->find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text->replace(at, from.size(), to);
        writeAll(m_dir / file, *utf8ToGbk(*text));
    }
    // A folder of each test's own: what the tests before it left there may still be mapped.
    inline static int s_tests = 0;
    const fs::path m_root =
        fs::temp_directory_path() /
        ("hmf-tablefile-" + std::to_string(::getpid()) + "-" + std::to_string(s_tests++));
    fs::path m_dir;
    int m_copies = 0;
};

// The section of `key` in the bytes of a tables.bin.
TableFileSection* section(std::string& bytes, std::string_view key)
{
    TableFileHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    auto* sections = reinterpret_cast<TableFileSection*>(bytes.data() + sizeof header);
    for (std::uint32_t i = 0; i < header.sectionCount; ++i)
        if (key == sections[i].key)
            return &sections[i];
    return nullptr;
}

// The directory's fingerprint made to match a changed directory, as if it had been written so.
void seal(std::string& bytes)
{
    TableFileHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    header.directoryFingerprint = fingerprint(std::string_view(bytes).substr(
        sizeof header, header.sectionCount * sizeof(TableFileSection)));
    std::memcpy(bytes.data(), &header, sizeof header);
}

TEST_F(DataCopy, MappedTablesAreWhatTheirTextParsesTo)
{
    unsigned mapped = 0;
    const auto fromFile = formsOf(dataDir(), &mapped);
    EXPECT_EQ(mapped, fileParts()) << "tables.bin is missing or older than the tables";
    const auto parsed = formsOf(copy(dataDir(), false), &mapped);
    EXPECT_EQ(mapped, 0u);
    ASSERT_EQ(fromFile.size(), parsed.size());
    for (std::size_t i = 0; i < parsed.size(); ++i)
        EXPECT_TRUE(fromFile[i] == parsed[i]) << "section " << i;
}

// Whatever is wrong with tables.bin, the tables are those of the text files: the sections that
// are whole and current are mapped, every other table is parsed.
TEST_F(DataCopy, AMissingStaleOrDamagedFileGivesWayToTheText)
{
    using Damage = std::function<void(DataCopy&, std::string&)>;
    const unsigned strokes = kStrokeTables, all = fileParts(), some = ~0u;
    const struct
    {
        const char* what;
        Damage damage;
        unsigned mapped; // `some`: some sections, not all
    } cases[] = {
        {"missing", [](DataCopy& t, std::string&) { fs::remove(t.m_dir / kTableFileName); }, 0},
        {"empty", [](DataCopy&, std::string& b) { b.clear(); }, 0},
        {"another file", [](DataCopy&, std::string& b) { b.assign(4096, 'x'); }, 0},
        {"cut short", [](DataCopy&, std::string& b) { b.resize(b.size() / 2); }, some},
        {"another version",
         [](DataCopy&, std::string& b) { b[offsetof(TableFileHeader, version)] ^= 1; }, 0},
        {"a directory changed", [](DataCopy&, std::string& b) { section(b, "verse")->size--; }, 0},
        {"a form cut short",
         [](DataCopy&, std::string& b) {
             section(b, "strokes")->size--;
             seal(b);
         },
         all & ~strokes},
        {"a form beyond the end",
         [](DataCopy&, std::string& b) {
             section(b, "strokes")->offset = b.size() + 16;
             seal(b);
         },
         all & ~strokes},
        {"a form made from other files",
         [](DataCopy&, std::string& b) {
             section(b, "elements")->files[0].fingerprint++;
             seal(b);
         },
         all & ~kElementTable},
        {"stale: levels.txt edited",
         [](DataCopy& t, std::string&) { t.change("levels.txt", "明\t1", "明\t3"); },
         all & ~kAssessmentTables},
        {"stale: verse.txt edited",
         [](DataCopy& t, std::string&) { t.change("verse.txt", "静女其姝", "静女其娴"); }, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copy();
        std::string bytes = readAll(m_dir / kTableFileName);
        c.damage(*this, bytes);
        if (fs::exists(m_dir / kTableFileName))
            writeAll(m_dir / kTableFileName, bytes);
        unsigned mapped = 0;
        const auto forms = formsOf(m_dir, &mapped);
        if (c.mapped == some)
            EXPECT_NE(mapped, all);
        else
            EXPECT_EQ(mapped, c.mapped);
        const auto parsed = formsOf(copy(m_dir, false));
        ASSERT_EQ(forms.size(), parsed.size());
        for (std::size_t i = 0; i < parsed.size(); ++i)
            EXPECT_TRUE(forms[i] == parsed[i]) << "section " << i;
    }
    // The edit is what the tables hold.
    const auto verse = naming::VerseTable::load(m_dir / naming::kVerseFileName);
    ASSERT_TRUE(hmf::test::succeeded(verse));
    EXPECT_NE(verse->bestSource("静娴"), std::nullopt);
}

TEST_F(DataCopy, AFaultOfAChangedFileIsReportedAsWithoutTablesBin)
{
    copy();
    change("levels.txt", "明\t1", "明\t9");
    Error error = hmf::test::failure(loadTables(m_dir));
    EXPECT_EQ(error.file, "levels.txt");
    EXPECT_NE(error.what.find("级别应为"), std::string::npos) << error.what;
    // A missing file of a group: the files before it are checked first, as they are read first.
    fs::remove(m_dir / "strokegroups.txt");
    std::ofstream(m_dir / "gridstrokes.txt", std::ios::binary | std::ios::app) << "\x81";
    error = hmf::test::failure(loadTables(m_dir));
    EXPECT_EQ(error.file, "gridstrokes.txt");
    EXPECT_NE(error.what.find("GBK"), std::string::npos) << error.what;
    fs::remove(m_dir / "gridstrokes.txt");
    fs::copy_file(dataDir() / "gridstrokes.txt", m_dir / "gridstrokes.txt");
    error = hmf::test::failure(loadTables(m_dir));
    EXPECT_EQ(error.file, "strokegroups.txt");
    EXPECT_NE(error.what.find("文件不存在"), std::string::npos) << error.what;
}

// The coverage checks are left out only when every table they compare came from tables.bin.
TEST_F(DataCopy, ATableCutShortBesideMappedOnesIsStillRefused)
{
    copy();
    // Removed first: MinGW's copy_file takes two files of one folder for the same file (Windows
    // has no inode numbers) and refuses to overwrite.
    fs::remove(m_dir / "pinyin.txt");
    fs::copy_file(m_dir / "pinyin-fallback.txt", m_dir / "pinyin.txt");
    const Error error = hmf::test::failure(loadTables(m_dir));
    EXPECT_EQ(error.file, "pinyin.txt");
    EXPECT_NE(error.what.find("表不全"), std::string::npos) << error.message();
    auto strokes = loadTables(m_dir, kStrokeTables);
    ASSERT_TRUE(hmf::test::succeeded(strokes));
    EXPECT_EQ((*strokes)->mappedParts(), unsigned{kStrokeTables});
    EXPECT_EQ(hmf::test::failure((*strokes)->load(kPinyinTables)).file, "pinyin.txt");
}

TEST(TableForms, AFormCutShortOrOversizedIsRefused)
{
    const auto tables = loadTables(dataDir(), kStrokeTables);
    ASSERT_TRUE(hmf::test::succeeded(tables));
    const std::string form = (*tables)->archived(kStrokeTables);
    Tables restored;
    EXPECT_FALSE(
        restored.restore(kStrokeTables, std::string_view(form).substr(0, form.size() / 2)));
    EXPECT_EQ(restored.strokes.gridSize(), 0u) << "a form read in part leaves the group empty";
    EXPECT_FALSE(restored.restore(kStrokeTables, form + "x"));
    // A count far beyond the bytes that follow it is refused before anything is allocated.
    EXPECT_FALSE(restored.restore(kLuckTable, std::string("\xff\xff\xff\x7f", 4)));
    const auto verse = naming::VerseTable::load(dataDir() / naming::kVerseFileName);
    ASSERT_TRUE(hmf::test::succeeded(verse));
    const std::string verseForm = verse->archived();
    EXPECT_FALSE(
        naming::VerseTable::restore(std::string_view(verseForm).substr(0, verseForm.size() - 1)));
}

// A map lent its values by a form answers like the one written, and so does a copy of either.
TEST(TableForms, ALentMapAnswersLikeTheOneWritten)
{
    CharMap<int> written;
    for (const char32_t cp : {U'木', U'林', U'a', U'森'})
        written.add(cp, static_cast<int>(cp % 97));
    written.add(U'林', 5);       // the first value stays
    written.add(U'森', 6, true); // unless replaced
    written.add(U'\U00020000', 1);
    written.finish();
    FlatWriter writer;
    writer(written);
    const std::string form = writer.bytes(); // heap memory: aligned for the arrays
    CharMap<int> lent;
    FlatReader reader(form, true);
    reader(lent);
    ASSERT_TRUE(reader.finished());
    const auto* values = reinterpret_cast<const char*>(lent.values.data());
    EXPECT_TRUE(values > form.data() && values < form.data() + form.size())
        << "the values are the form's own bytes";
    for (const CharMap<int>& map : {written, lent, CharMap<int>(lent)}) {
        EXPECT_EQ(map.size(), 4u);
        EXPECT_EQ(*map.find(U'木'), static_cast<int>(U'木' % 97));
        EXPECT_EQ(*map.find(U'林'), static_cast<int>(U'林' % 97));
        EXPECT_EQ(*map.find(U'森'), 6);
        EXPECT_EQ(*map.find(U'a'), 'a' % 97);
        for (const char32_t none : {U'水', U'\U00020000', char32_t{0}, U'\xFFFF'})
            EXPECT_EQ(map.find(none), nullptr) << static_cast<unsigned>(none);
    }
}

} // namespace
} // namespace hmf::core
