/*
 * Reads three stroke-count tables into character maps and answers stroke lookups from them. The
 * grid and general tables are free-form texts walked with a Cursor that decodes UTF-8 without
 * checks, so each parser first validates the whole text; the group table is read row by row with
 * TableRows. gridCount and generalCount give -1 for an unknown character. displayStrokeCount
 * prefers the group table, then the general table under an optional traditional form, and gives 0
 * when neither knows the character; strokeString joins those counts with hyphens.
 */
#include "core/strokes.h"

#include "core/datafile.h"
#include "core/text.h"

namespace hmf::core {
namespace {

// Walks a table text (well-formed UTF-8, checked beforehand) character by character and keeps
// the line number for errors.
class Cursor
{
  public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Decodes without moving, so one character can be examined several times before take.
    char32_t peek() const
    {
        std::size_t length;
        return decodeAt(m_pos, length);
    }
    char32_t take()
    {
        std::size_t length;
        const char32_t c = decodeAt(m_pos, length);
        m_pos += length;
        // Only '\n' advances the line, so "\r\n" counts once.
        if (c == '\n')
            ++m_line;
        return c;
    }
    int line() const { return m_line; }

  private:
    // No bounds or continuation checks: correctness rests on the text having passed isValidUtf8.
    // As an example, E6 9C A8 gives (6<<12)|(0x1C<<6)|0x28 = 0x6728.
    char32_t decodeAt(std::size_t i, std::size_t& length) const
    {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(m_text[i + k]); };
        const unsigned char b0 = byte(0);
        if (b0 < 0x80) {
            length = 1;
            return b0;
        }
        if (b0 < 0xE0) {
            length = 2;
            return (char32_t(b0 & 0x1F) << 6) | (byte(1) & 0x3F);
        }
        if (b0 < 0xF0) {
            length = 3;
            return (char32_t(b0 & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        }
        length = 4;
        return (char32_t(b0 & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
               (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    // Starts at 1 and counts the '\n' characters taken so far.
    int m_line = 1;
};

bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

Error fail(const std::string& file, int line, std::string what)
{
    return Error{ErrorCode::BadData, std::move(what), file, line};
}

Status wellFormed(std::string_view text, const std::string& file)
{
    // Runs before any Cursor walk, since decodeAt trusts its input.
    if (isValidUtf8(text))
        return {};
    return fail(file, 0, "不是有效的文本 (malformed text)");
}

} // namespace

Status StrokeDictionary::parseGridTable(std::string_view text, const std::string& fileName)
{
    if (Status status = wellFormed(text, fileName); !status)
        return status;
    // Cleared first, so a parse replaces an earlier table.
    m_grid.clear();
    Cursor in(text);
    while (!in.atEnd()) {
        char32_t c = in.peek();
        // Blanks, line ends and 0x1A characters between items are skipped.
        if (c == ' ' || c == '\r' || c == '\n' || c == 0x1A) {
            in.take();
            continue;
        }
        const int line = in.line();
        const char32_t character = in.take();
        // Any non-ASCII first character is accepted; it is not checked to be Han.
        if (character < 0x80)
            return fail(fileName, line, "条目应以汉字开头 (item must begin with a character)");
        // The count field is exactly two characters: "16", " 8" or "9 ".
        int count = 0;
        int digits = 0;
        // Each of the two places is a digit or a blank: "  " has no digit and fails, "1x" fails on
        // the x, and "00" passes here but fails the check below.
        for (int k = 0; k < 2; ++k) {
            if (in.atEnd())
                return fail(fileName, line, "笔画数不完整 (count field cut short)");
            char32_t d = in.take();
            if (isDigit(d)) {
                count = count * 10 + static_cast<int>(d - '0');
                ++digits;
            } else if (d != ' ') {
                return fail(fileName, line, "笔画数无效 (bad count field)");
            }
        }
        if (digits == 0 || count < 1)
            return fail(fileName, line, "笔画数无效 (bad count field)");
        // The item must be followed by a blank, a line end or the end of text, so "中16字" fails
        // rather than running on.
        if (!in.atEnd() && in.peek() != ' ' && in.peek() != '\r' && in.peek() != '\n')
            return fail(fileName, line, "条目后应有空格 (blank expected after item)");
        m_grid.add(character, count); // the first item of a character wins
    }
    m_grid.finish();
    if (m_grid.empty())
        return fail(fileName, 0, "表为空 (empty table)");
    return {};
}

Status StrokeDictionary::parseGroupTable(std::string_view text, const std::string& fileName)
{
    if (Status status = wellFormed(text, fileName); !status)
        return status;
    m_group.clear();
    TableRows rows(text, fileName, 2, SkipLines::BlankOrComment);
    while (rows.next()) {
        // The first field is the count, the second a run of characters with no separator between
        // them.
        if (rows.fieldCount() != 2)
            return rows.fail("缺少制表符 (expected \"count<TAB>characters\")");
        auto count = parseInt(rows.field(0));
        // Non-numbers and counts below 1 are refused.
        if (!count || *count < 1)
            return rows.fail("笔画数无效 (bad count)");
        // Groups come in ascending count and the last group holding a character wins.
        for (Cursor in(rows.field(1)); !in.atEnd();) {
            const char32_t c = in.take();
            // A byte of damage here would pass for a common character the other tables lack.
            if (!isHan(c))
                return rows.fail("不是汉字：" + quotedInput(toUtf8(c)) +
                                 " (not a Chinese character)");
            // Passes true, unlike the other add calls here, in keeping with the rule that the last
            // group holding a character wins.
            m_group.add(c, *count, true);
        }
    }
    if (rows.failed())
        return rows.error();
    m_group.finish();
    if (m_group.empty())
        return fail(fileName, 0, "表为空 (empty table)");
    return {};
}

Status StrokeDictionary::parseGeneralTable(std::string_view text, const std::string& fileName)
{
    if (Status status = wellFormed(text, fileName); !status)
        return status;
    m_general.clear();
    Cursor in(text);
    while (!in.atEnd()) {
        if (char32_t c = in.peek(); c == '\r' || c == '\n' || c == ' ') {
            in.take();
            continue;
        }
        const int line = in.line();
        char32_t key = 0;
        int keyLength = 0;
        // Everything before the first digit or comma is the key; key holds its last character and
        // keyLength counts them, so "王4," gives key 王, length 1, count 4.
        while (!in.atEnd() && !isDigit(in.peek()) && in.peek() != ',') {
            key = in.take();
            ++keyLength;
        }
        int count = 0;
        int digits = 0;
        while (!in.atEnd() && isDigit(in.peek())) {
            count = count * 10 + static_cast<int>(in.take() - '0');
            // At most three digits, so counts run 0..999; a fourth digit fails.
            if (++digits > 3)
                return fail(fileName, line, "笔画数无效 (bad count)");
        }
        // The comma is consumed here; longer keys are still checked for form but never stored.
        if (keyLength == 0 || digits == 0 || in.atEnd() || in.take() != ',')
            return fail(fileName, line, "条目应为\"字笔画,\" (expected \"<key><count>,\")");
        // Keys of two characters exist in such tables; a lookup is always of one character.
        if (keyLength == 1)
            m_general.add(key, count);
    }
    m_general.finish();
    if (m_general.empty())
        return fail(fileName, 0, "表为空 (empty table)");
    return {};
}

int StrokeDictionary::gridCount(char32_t cp) const
{
    // -1 marks a character the grid lacks; parsing refused counts below 1, so no stored grid count
    // is 0 or less.
    const int* count = m_grid.find(cp);
    return count ? *count : -1;
}

int StrokeDictionary::generalCount(char32_t cp) const
{
    // A general count may be 0, as "王0," is accepted, so only -1 means unknown.
    const int* count = m_general.find(cp);
    return count ? *count : -1;
}

int StrokeDictionary::otherCount(std::string_view character) const
{
    const auto cp = singleCodepoint(character);
    if (!cp)
        return 0;
    const int* count = m_group.find(*cp);
    // 0 means no other count: not a single character, absent from the group table, or equal to the
    // grid count. Group 8 with grid 7 gives 8; group 8 with grid 8 gives 0; with no grid entry,
    // gridCount's -1 never matches, so the group count is returned.
    return !count || *count == gridCount(*cp) ? 0 : *count;
}

std::vector<char32_t> StrokeDictionary::groupCharacters() const
{
    std::vector<char32_t> out;
    out.reserve(m_group.size());
    m_group.forEach([&](char32_t c, int) { out.push_back(c); });
    return out;
}

int StrokeDictionary::gridStrokeCount(std::string_view character) const
{
    // -1 for a string that is not exactly one character, as well as for a character the grid
    // lacks.
    auto cp = singleCodepoint(character);
    if (!cp)
        return -1;
    return gridCount(*cp);
}

int StrokeDictionary::displayStrokeCount(std::string_view character,
                                         const TraditionalTable* traditional) const
{
    auto cp = singleCodepoint(character);
    if (!cp)
        return 0;
    // The group table takes precedence over any traditional form.
    if (const int* count = m_group.find(*cp))
        return *count;
    // Without a TraditionalTable the character itself is looked up; an unknown count of -1 is
    // shown as 0.
    const char32_t form = traditional ? traditional->toTraditional(*cp) : *cp;
    return std::max(generalCount(form), 0);
}

std::string StrokeDictionary::strokeString(std::string_view text,
                                           const TraditionalTable* traditional) const
{
    std::string out;
    // Counts are joined with '-': two characters with 8 and 12 strokes give "8-12", an unknown
    // character shows 0, and an empty text gives an empty string.
    for (const auto& c : splitCharacters(text)) {
        if (!out.empty())
            out += '-';
        out += std::to_string(displayStrokeCount(c, traditional));
    }
    return out;
}

} // namespace hmf::core
