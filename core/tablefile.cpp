#include "core/tablefile.h"

#include "core/datafile.h"
#include "core/platform.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace hmf::core {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

// The text of a zero-padded name field.
template <std::size_t N> std::string_view fieldText(const char (&field)[N])
{
    return {field, strnlen(field, N)};
}

// tables.bin of a directory, mapped at its first use and kept; a file replaced since (the build
// writes a new one beside it and renames it) is mapped again, and the old mapping stays for the
// tables that borrow from it. Empty when there is none.
std::string_view tableFile(const std::filesystem::path& dataDir)
{
    struct Mapped
    {
        std::filesystem::path path;
        std::uintmax_t size;
        std::filesystem::file_time_type time;
        std::string_view bytes;
    };
    static std::mutex mutex;
    static std::vector<Mapped> mapped;
    const auto path = dataDir / kTableFileName;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return {};
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec)
        return {};
    const std::lock_guard lock(mutex);
    for (const auto& file : mapped)
        if (file.path == path && file.size == size && file.time == time)
            return file.bytes;
    const auto bytes = mapFileReadOnly(path);
    if (!bytes.empty())
        mapped.push_back({path, size, time, bytes});
    return bytes;
}

// The form of section `key` when the file is whole, of this version, and the section was made
// from `files` as they are now; empty otherwise.
std::string_view mappedForm(const std::filesystem::path& dataDir, std::string_view key,
                            std::span<const char* const> files)
{
    const std::string_view bytes = tableFile(dataDir);
    TableFileHeader header;
    if (bytes.size() < sizeof header)
        return {};
    std::memcpy(&header, bytes.data(), sizeof header);
    if (fieldText(header.magic) != fieldText(TableFileHeader().magic) ||
        header.version != kTableFileVersion ||
        header.sectionCount > (bytes.size() - sizeof header) / sizeof(TableFileSection) ||
        fingerprint(bytes.substr(sizeof header, header.sectionCount * sizeof(TableFileSection))) !=
            header.directoryFingerprint)
        return {};
    TableFileSection section;
    std::uint32_t i = 0;
    for (; i < header.sectionCount; ++i) {
        std::memcpy(&section, bytes.data() + sizeof header + i * sizeof section, sizeof section);
        if (fieldText(section.key) == key)
            break;
    }
    if (i == header.sectionCount || section.fileCount != files.size() || section.offset % 16 ||
        section.offset > bytes.size() || section.size > bytes.size() - section.offset)
        return {};
    for (std::size_t f = 0; f < files.size(); ++f) {
        const TableFileSource& source = section.files[f];
        // A file that cannot be read is reported when it is parsed.
        const auto stamp = stampFile(dataDir / files[f]);
        if (!stamp || fieldText(source.name) != files[f] || stamp->size != source.size ||
            stamp->fingerprint != source.fingerprint)
            return {};
    }
    return bytes.substr(section.offset, section.size);
}

} // namespace

void Fingerprint::add(std::string_view piece)
{
    // Four lanes of eight bytes, each a running sum and a sum of those sums, so that a word
    // changed, moved or missing changes the value. The lanes add side by side: the text tables
    // of a command are checked at every start.
    const char* p = piece.data();
    std::size_t n = piece.size();
    m_size += n;
    for (; n >= kStep; p += kStep, n -= kStep) {
        std::uint64_t words[4];
        std::memcpy(words, p, kStep);
        for (int i = 0; i < 4; ++i) {
            m_sums[i] += words[i];
            m_sumsOfSums[i] += m_sums[i];
        }
    }
    m_tail.assign(p, n);
}

std::uint64_t Fingerprint::value() const
{
    std::uint64_t h = m_size * kMultiplier;
    for (int i = 0; i < 4; ++i)
        h = mix(mix(h ^ m_sums[i]) ^ m_sumsOfSums[i]);
    for (const char c : m_tail)
        h = (h ^ static_cast<unsigned char>(c)) * kMultiplier;
    return mix(h);
}

std::uint64_t fingerprint(std::string_view bytes)
{
    Fingerprint f;
    f.add(bytes);
    return f.value();
}

Result<TableSource> loadTable(const std::filesystem::path& dataDir, std::string_view key,
                              std::span<const char* const> files, const RestoreTable& restore,
                              const ParseTableFile& parse)
{
    if (const auto form = key.empty() ? std::string_view() : mappedForm(dataDir, key, files);
        !form.empty() && restore(form))
        return TableSource::Mapped;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name(files[i]);
        const auto bytes = readFileBytes(dataDir / name);
        if (!bytes)
            return bytes.error();
        const auto text = decodeGbkBytes(*bytes, name);
        if (!text)
            return text.error();
        if (Status parsed = parse(i, *text, name); !parsed)
            return parsed.error();
    }
    return TableSource::Parsed;
}

} // namespace hmf::core
