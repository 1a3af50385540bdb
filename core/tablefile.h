#pragma once
// tables.bin: the parsed tables of a data directory in one file beside the text tables. The build
// writes it (tools/tablesbin.cpp); a program maps it read-only and lends its bytes to the tables,
// so that a table costs neither decoding nor parsing, and only the pages that lookups touch are
// read. The text tables stay the source of truth: a section of the file is used only while the
// text files it was made from are byte for byte those on disk, and a file that is missing, of
// another version, cut short or damaged (a directory that does not match its fingerprint, a form
// that lies outside the file or does not read whole) is passed over. In each of those cases the
// text files are read and parsed as if there were no tables.bin, with the same results and the
// same messages. The bytes of a form are not read at start-up beyond what restoring it needs:
// like the program's own file, a tables.bin of the right version and shape is trusted.
//
// The file, in the byte order and layout of the programs that read it (every section's form
// begins at a multiple of 16 bytes from the start of the file):
//   TableFileHeader, TableFileSection × sectionCount, the forms: each the flat arrays and texts of
//   its tables one after another (core/flat.h).

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace hmf::core {

inline constexpr const char* kTableFileName = "tables.bin";

// A 64-bit fingerprint of bytes, taken piece by piece (every piece but the last a multiple of
// kStep bytes). Not cryptographic: it tells a changed or damaged file from the one a section
// was made from, not a file forged to look the same.
class Fingerprint
{
  public:
    static constexpr std::size_t kStep = 32;
    void add(std::string_view piece);
    std::uint64_t value() const;

  private:
    std::uint64_t m_sums[4] = {};
    std::uint64_t m_sumsOfSums[4] = {};
    std::uint64_t m_size = 0;
    std::string m_tail; // the last piece's bytes after its last whole step
};
std::uint64_t fingerprint(std::string_view bytes);

// Raised whenever the layout of the file or the form of a table changes: a program passes over
// a file of any other version.
inline constexpr std::uint32_t kTableFileVersion = 2;
inline constexpr std::size_t kMaxSectionFiles = 6;

struct TableFileHeader
{
    char magic[8] = {'H', 'M', 'F', 'T', 'A', 'B', 'L', 'E'};
    std::uint32_t version = kTableFileVersion;
    std::uint32_t sectionCount = 0;
    std::uint64_t directoryFingerprint = 0; // of the sections' entries that follow
};

// A text file as a section was made from it.
struct TableFileSource
{
    char name[24] = {}; // zero-padded
    std::uint64_t size = 0;
    std::uint64_t fingerprint = 0;
};

struct TableFileSection
{
    char key[16] = {}; // zero-padded: "strokes", "pinyin", "verse", …
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t fileCount = 0;
    std::uint32_t unused = 0;
    TableFileSource files[kMaxSectionFiles];
};

// How a table was loaded.
enum class TableSource { Mapped, Parsed };

// Loads one table of `dataDir` whose text is `files`, read in that order. When tables.bin there
// is whole and its section `key` was made from exactly these files as they are now, `restore`
// gets the section's form, which lives as long as the program (it may lend it); otherwise, or
// when `restore` refuses the form, each file is read, decoded from GBK and handed to `parse`
// with its place in `files` and its name. Every table of the program is loaded here. Says where
// the table came from, or the first fault of reading or parsing its files.
using RestoreTable = std::function<bool(std::string_view form)>;
using ParseTableFile =
    std::function<Status(std::size_t file, std::string_view text, const std::string& name)>;
Result<TableSource> loadTable(const std::filesystem::path& dataDir, std::string_view key,
                              std::span<const char* const> files, const RestoreTable& restore,
                              const ParseTableFile& parse);

} // namespace hmf::core
