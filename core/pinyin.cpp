/*
 * Builds pinyin tables from data text and answers lookups on them. parse and parseFallback both go
 * through parseItems, which fills one Readings: each reading's bytes are appended to a TextBlob,
 * and a CharMap points the character at that piece. parseSurnames fills a separate array of
 * surname and syllable pieces sorted by bytes. readingOf asks the main table first and asks the
 * fallback only when the main reading is empty; pinyinOf applies it character by character. The
 * surname lookups binary-search the array, so they rely on parseSurnames having sorted it.
 */
#include "core/pinyin.h"

#include "core/datafile.h"
#include "core/text.h"

#include <algorithm>

namespace hmf::core {
namespace {

// Clears the target first, so a later call replaces what an earlier one read; items are split only
// at commas, and line counts just the newlines trimmed from item ends, to be reported with an
// error.
Status parseItems(std::string_view text, const std::string& fileName, PinyinTable::Readings& into)
{
    auto& map = into.readings;
    map.clear();
    into.text.clear();
    int line = 1;
    while (!text.empty()) {
        auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        // With no comma left, the rest is the final item and text becomes empty, so the loop ends
        // after it; "a,b" gives "a", then "b".
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Line ends between items are allowed and belong to no reading.
        while (!item.empty() && (item.front() == '\r' || item.front() == '\n')) {
            // Only '\n' counts, so a "\r\n" pair adds one line.
            line += item.front() == '\n';
            item.remove_prefix(1);
        }
        while (!item.empty() && (item.back() == '\r' || item.back() == '\n')) {
            line += item.back() == '\n';
            item.remove_suffix(1);
        }
        // Empty items, from ",," or a trailing comma, are skipped.
        if (item.empty())
            continue;
        // Nearly every item starts with a three-byte character: that one is read in place.
        std::optional<std::pair<char32_t, std::size_t>> first;
        const auto b0 = static_cast<unsigned char>(item[0]);
        // Lead bytes 0xE1..0xEC followed by two continuation bytes are decoded by hand: the lead's
        // low four bits, then six bits from each follower, so E4 B8 80 gives (4<<12)|(0x38<<6)|0 =
        // 0x4E00; leads 0xE0 and 0xED, which allow only a narrower second byte, take
        // firstCodepoint instead.
        if (b0 >= 0xE1 && b0 <= 0xEC && item.size() >= 3 &&
            (static_cast<unsigned char>(item[1]) & 0xC0) == 0x80 &&
            (static_cast<unsigned char>(item[2]) & 0xC0) == 0x80)
            first.emplace(((b0 & 0x0Fu) << 12) |
                              ((static_cast<unsigned char>(item[1]) & 0x3Fu) << 6) |
                              (static_cast<unsigned char>(item[2]) & 0x3Fu),
                          3);
        else
            first = firstCodepoint(item);
        // A first character that cannot be decoded stops the whole parse at the current line.
        if (!first) {
            return Error{ErrorCode::BadData, "不是有效的文本 (malformed text)", fileName, line};
        }
        // An item without a leading character is a further reading of the previous entry.
        if (!isHan(first->first))
            continue;
        // The reading is every byte after the first character, kept as it is; nothing checks that
        // it is pinyin.
        std::string_view reading = item.substr(first->second);
        const bool lineEnd = std::any_of(reading.begin(), reading.end(),
                                         [](char ch) { return ch == '\r' || ch == '\n'; });
        // A character with nothing after it, or a reading that spans a line end such as
        // "中\nzhōng", is an error.
        if (reading.empty() || lineEnd) {
            return Error{ErrorCode::BadData,
                         "缺少读音: " + std::string(item.substr(0, first->second)) +
                             " (reading missing)",
                         fileName, line};
        }
        // The reading's bytes are added to the text even for a character that already has an
        // entry.
        map.add(first->first, into.text.add(reading)); // the first entry of a character wins
    }
    // Both are finished only once the whole text has parsed; each error return above leaves them
    // unfinished.
    map.finish();
    into.text.finish();
    if (map.empty())
        return Error{ErrorCode::BadData, "表为空 (empty table)", fileName, 0};
    return {};
}

} // namespace

Status PinyinTable::parse(std::string_view text, const std::string& fileName)
{
    return parseItems(text, fileName, m_main);
}

Status PinyinTable::parseFallback(std::string_view text, const std::string& fileName)
{
    return parseItems(text, fileName, m_fallback);
}

Status PinyinTable::parseSurnames(std::string_view text, const std::string& fileName)
{
    // Cleared before parsing, so a second call starts fresh and an error leaves no surnames.
    m_surnames = {};
    m_surnameText.clear();
    std::vector<Surname> surnames;
    TableRows rows(text, fileName, 2, SkipLines::BlankOrComment);
    while (rows.next()) {
        // A row with one field has no tab and fails the check below.
        const bool tab = rows.fieldCount() == 2;
        const auto chars = splitCharacters(rows.field(0));
        std::size_t syllables = 0;
        std::string joined;
        if (tab) {
            std::string_view rest = rows.field(1);
            // Syllables are split at single blanks; an empty piece, from a leading or doubled
            // blank, stops the split, so the count check below fails unless the syllables before
            // it already match the characters.
            while (!rest.empty()) {
                const auto blank = rest.find(' ');
                const auto syllable = rest.substr(0, blank);
                if (syllable.empty())
                    break;
                (joined += joined.empty() ? "" : " ") += syllable;
                ++syllables;
                rest =
                    blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            }
        }
        const bool han = std::all_of(chars.begin(), chars.end(), [](const std::string& c) {
            const auto cp = singleCodepoint(c);
            return cp && isHan(*cp);
        });
        // One or two characters, all Han, one syllable each: 尉迟 with "yù chí" passes, while 尉迟
        // with "yùchí" fails as one syllable for two characters.
        if (!tab || chars.empty() || chars.size() > 2 || !han || syllables != chars.size())
            return rows.fail("应为\"姓<TAB>每字一个音节\" (expected \"surname<TAB>one syllable "
                             "per character\")");
        surnames.push_back({m_surnameText.add(rows.field(0)), m_surnameText.add(joined)});
    }
    if (rows.failed())
        return rows.error();
    if (surnames.empty())
        return rows.fail("表为空 (empty table)");
    // By the surname's bytes; of a surname listed twice, the first stays first.
    std::stable_sort(surnames.begin(), surnames.end(), [&](const Surname& a, const Surname& b) {
        // This byte order must match the comparison in surnameSyllables, whose lower_bound lands
        // on the first of equal surnames, the earliest listed thanks to the stable sort.
        return m_surnameText.view(a.surname) < m_surnameText.view(b.surname);
    });
    m_surnames.assign(std::move(surnames));
    m_surnameText.finish();
    return {};
}

std::optional<std::string> PinyinTable::surnameReading(std::string_view surname) const
{
    // Joins the syllables without blanks: "yù" and "chí" give "yùchí".
    auto syllables = surnameSyllables(surname);
    if (!syllables)
        return std::nullopt;
    std::string reading;
    for (const auto& s : *syllables)
        reading += s;
    return reading;
}

std::optional<std::vector<std::string>>
PinyinTable::surnameSyllables(std::string_view surname) const
{
    // Binary search by bytes; the equality check then turns away the next larger surname, as when
    // 尉 is looked up and only 尉迟 is listed.
    const Surname* it = std::lower_bound(
        m_surnames.begin(), m_surnames.end(), surname,
        [&](const Surname& e, std::string_view s) { return m_surnameText.view(e.surname) < s; });
    if (it == m_surnames.end() || m_surnameText.view(it->surname) != surname)
        return std::nullopt;
    std::vector<std::string> syllables;
    std::string_view rest = m_surnameText.view(it->syllables);
    // Stored syllables were joined with single blanks from non-empty pieces, so splitting at each
    // blank yields no empty syllable.
    while (!rest.empty()) {
        const auto blank = rest.find(' ');
        syllables.emplace_back(rest.substr(0, blank));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return syllables;
}

std::string_view PinyinTable::Readings::of(char32_t cp) const
{
    // An unknown character gives an empty view, which readingOf treats the same as an empty
    // reading.
    const TextPiece* reading = readings.find(cp);
    return reading ? text.view(*reading) : std::string_view();
}

std::string PinyinTable::readingOf(char32_t cp) const
{
    // An empty main reading counts as missing, so the fallback is asked.
    if (const auto reading = m_main.of(cp); !reading.empty())
        return std::string(reading);
    return std::string(m_fallback.of(cp));
}

std::string PinyinTable::pinyinOf(std::string_view text, bool blankAfterEach) const
{
    std::string out;
    // A piece singleCodepoint rejects, or a character neither table knows, adds no reading but
    // still gets its blank when blankAfterEach is set.
    for (const auto& c : splitCharacters(text)) {
        if (auto cp = singleCodepoint(c))
            out += readingOf(*cp);
        if (blankAfterEach)
            out += ' ';
    }
    return out;
}

} // namespace hmf::core
