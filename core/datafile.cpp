/*
 * Reads table files from disk after size and type checks, decodes their GBK bytes to UTF-8, and
 * splits decoded text into TAB-separated rows for loaders. openTableFile holds the shared checks:
 * readFileBytes keeps the bytes, stampFile only streams them through a Fingerprint, and
 * readGbkFile chains readFileBytes with decodeGbkBytes. TableRows keeps views into the caller's
 * text and a reference to its file name, so both must outlive the reader. statedCount and
 * checkRowCount compare a header's count line with the rows actually present, and
 * findDataDirectory picks where the tables live.
 */
#include "core/datafile.h"

#include <charconv>

#include "core/gbk.h"
#include "core/platform.h"
#include "core/tablefile.h"
#include "core/text.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace hmf::core {

std::optional<std::size_t> statedCount(std::string_view text, std::string_view countLine)
{
    for (std::size_t at = 0; at < text.size();) {
        // find gives npos for a last line without '\n'; min clamps it to the text's end, and at =
        // end + 1 then leaves the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (!line.starts_with('#') && !trimBlanksView(line).empty())
            return std::nullopt; // the header ends at the first row
        // Blank lines and other comments in the header are passed over; the count line must start
        // the line exactly.
        if (line.starts_with(countLine)) {
            const std::string_view digits = trimBlanksView(line.substr(countLine.size()));
            std::size_t n = 0;
            const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
            // An empty number, trailing text or a value beyond size_t gives nullopt: "# 行数：12 "
            // trims to "12" and gives 12, while "# 行数：12行" gives nullopt.
            if (ec != std::errc() || p != digits.data() + digits.size())
                return std::nullopt;
            return n;
        }
        at = end + 1;
    }
    return std::nullopt;
}

Status checkRowCount(std::string_view text, const std::string& fileName)
{
    const auto stated = statedCount(text, kRowCountLine);
    if (!stated)
        return Error{ErrorCode::BadData,
                     "缺少“" + std::string(kRowCountLine) + "N”一行 (row count line missing)",
                     fileName, 0};
    // Counts every line neither blank nor starting with '#' over the whole text, so comment lines
    // after the header are not rows either.
    std::size_t rows = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (!line.starts_with('#') && !trimBlanksView(line).empty())
            ++rows;
        at = end + 1;
    }
    if (rows == *stated)
        return {};
    // Fewer rows than stated reads as a cut-short table: stated 10 and read 7 gives
    // "表不全：应有10行，读到7行". The fault is of the whole file, so its line is 0.
    return Error{ErrorCode::BadData,
                 (rows < *stated ? "表不全：应有" : "行数不符：应有") + std::to_string(*stated) +
                     "行，读到" + std::to_string(rows) + "行" +
                     (rows < *stated ? " (table incomplete)" : " (row count differs)"),
                 fileName, 0};
}

std::string tooLargeText(std::uintmax_t maxBytes)
{
    // Whole mebibytes print as MB, anything else as KB rounded down: 8 << 20 gives kib 8192 and "8
    // MB", 1536 KiB gives "1536 KB", and a limit below 1 KiB gives "0 KB".
    const std::uintmax_t kib = maxBytes >> 10;
    const std::string limit = kib >= 1024 && kib % 1024 == 0 ? std::to_string(kib >> 10) + " MB"
                                                             : std::to_string(kib) + " KB";
    return "文件过大，超过" + limit + " (file too large)";
}

// The clamp keeps at least one field and never more than m_fields can hold, whatever the caller
// asks.
TableRows::TableRows(std::string_view text, const std::string& fileName, std::size_t maxFields,
                     SkipLines skip)
    : m_text(text), m_fileName(fileName),
      m_maxFields(std::clamp<std::size_t>(maxFields, 1, kMaxFields)), m_skip(skip)
{
}

bool TableRows::next()
{
    // Loops only to pass over skipped lines; once ended or failed, every further call falls
    // straight through to the reset and returns false.
    while (!m_ended && !m_failed) {
        if (m_text.empty()) {
            m_ended = true;
            break;
        }
        m_row = takeLine(m_text);
        ++m_line;
        // An empty line that ends the text is never a row; with SkipLines::None an empty line
        // elsewhere is a row of one empty field.
        if (m_row.empty() && (m_text.empty() || m_skip != SkipLines::None))
            continue;
        // Checked before comments are skipped, so an overlong comment line fails too.
        if (m_row.size() > kMaxRowBytes) {
            fail("行过长，超过" + std::to_string(kMaxRowBytes >> 10) + " KB (line too long)");
            return false;
        }
        // front() is safe here: under BlankOrComment every empty row was already skipped above.
        if (m_skip == SkipLines::BlankOrComment &&
            (m_row.front() == '#' || trimBlanksView(m_row).empty()))
            continue;
        m_fieldCount = 0;
        std::string_view rest = m_row;
        // At most m_maxFields - 1 TABs split the row and the last field keeps the rest: with 3
        // fields, "a\tb\tc\td" gives "a", "b" and "c\td".
        while (m_fieldCount + 1 < m_maxFields) {
            const auto tab = rest.find('\t');
            if (tab == std::string_view::npos)
                break;
            m_fields[m_fieldCount++] = rest.substr(0, tab);
            rest.remove_prefix(tab + 1);
        }
        m_fields[m_fieldCount++] = rest;
        ++m_rows;
        return true;
    }
    // Faults found after the last row concern the table as a whole.
    m_line = 0;
    m_row = {};
    m_fieldCount = 0;
    return false;
}

Error TableRows::fail(std::string what)
{
    m_error = Error{ErrorCode::BadData, std::move(what), m_fileName, m_line};
    m_failed = true;
    return m_error;
}

namespace {

Error fileError(const std::filesystem::path& path, ErrorCode code, std::string what)
{
    return Error{code, std::move(what), path.filename().string(), 0};
}

Error unreadable(const std::filesystem::path& path)
{
    return fileError(path, ErrorCode::Unreadable, "无法读取 (cannot read)");
}

// Opens a table file into `in` after the checks: it exists, is a regular file and is not too
// large. Returns its size.
Result<std::uintmax_t> openTableFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                     std::ifstream& in)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file or a missing parent falls through to the exists test below and is reported as
    // not found.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        // An unsearchable directory on the way: the file may well exist.
        return fileError(path, ErrorCode::Unreadable,
                         "无法读取 (cannot read: " + ec.message() + ")");
    }
    if (!std::filesystem::exists(status)) {
        return fileError(path, ErrorCode::MissingFile, "文件不存在 (file not found)");
    }
    // A directory, a device such as /dev/zero or a FIFO: never read (a FIFO would block).
    if (!std::filesystem::is_regular_file(status)) {
        return fileError(path, ErrorCode::Unreadable, "不是普通文件 (not a regular file)");
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size limit is checked before the file is opened, so an oversized file is never read.
    if (!ec && size > maxBytes) {
        return fileError(path, ErrorCode::TooLarge, tooLargeText(maxBytes));
    }
    if (ec) {
        return unreadable(path);
    }
    // Binary mode keeps every byte as stored, so "\r\n" and GBK bytes reach the decoder and the
    // fingerprint unchanged.
    in.open(path, std::ios::binary);
    if (!in)
        return unreadable(path);
    return size;
}

} // namespace

Result<FileStamp> stampFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    std::ifstream in;
    const auto size = openTableFile(path, maxBytes, in);
    if (!size)
        return size.error();
    // A small buffer read again and again: the file's bytes never take memory of their own.
    constexpr std::size_t kChunk = std::size_t{1} << 15; // a multiple of Fingerprint's step
    char buffer[kChunk];
    Fingerprint fingerprint;
    FileStamp stamp;
    for (;;) {
        // Only a short read ends the loop; a file of an exact multiple of kChunk takes one more
        // read that yields 0 bytes.
        in.read(buffer, static_cast<std::streamsize>(kChunk));
        const auto n = static_cast<std::size_t>(in.gcount());
        fingerprint.add(std::string_view(buffer, n));
        stamp.size += n;
        if (n < kChunk)
            break;
    }
    // A short last read sets eof and fail but not bad; a file whose length changed since file_size
    // was taken is reported unreadable.
    if (in.bad() || stamp.size != *size)
        return unreadable(path);
    stamp.fingerprint = fingerprint.value();
    return stamp;
}

Result<std::string> readFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    std::ifstream in;
    const auto size = openTableFile(path, maxBytes, in);
    if (!size)
        return size.error();
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    // A file that shrank after its size was taken fails this read and is reported unreadable.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return unreadable(path);
    return bytes;
}

Result<std::string> decodeGbkBytes(std::string_view bytes, const std::string& fileName)
{
    auto decoded = gbkToUtf8(bytes);
    // gbkToUtf8 gives the line of the fault but no file name; it is filled in here.
    if (!decoded)
        decoded.error().file = fileName;
    return decoded;
}

Result<std::string> readGbkFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    auto bytes = readFileBytes(path, maxBytes);
    if (!bytes)
        return bytes.error();
    return decodeGbkBytes(*bytes, path.filename().string());
}

std::filesystem::path findDataDirectory(const std::filesystem::path& executableDir)
{
    // The variable wins even when its directory holds no tables.
    if (const auto env = environmentVariable("HMF_DATA_DIR"))
        return pathFromUtf8(*env);
    const std::filesystem::path candidates[] = {
        executableDir / ".." / "data",
        executableDir / "data",
        executableDir / ".." / "share" / "huimingfang" / "data",
    };
    std::error_code ec;
    for (const auto& dir : candidates) {
        // gridstrokes.txt marks a directory that holds the tables; an error while testing counts
        // as not found.
        if (std::filesystem::is_regular_file(dir / "gridstrokes.txt", ec))
            return std::filesystem::weakly_canonical(dir, ec);
    }
    // With no candidate holding the tables, the first is returned so that loading reports the
    // missing files there.
    return candidates[0];
}

} // namespace hmf::core
