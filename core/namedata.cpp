/*
 * Parses the tables that judge a name's characters and answers their lookups. Most parses follow
 * one pattern: start the table afresh, read rows through forEachRow or TableRows, turn each row
 * into a fixed-size entry whose texts go into the table's text store, then finish the stores and
 * return the row status. The bad-word list is sorted by a hash of its toneless syllables and has a
 * bitset in front of it. Polyphone words are kept in file order for wordReadings. The three-talent
 * verdicts are indexed by a base-5 number made of three elements.
 */
#include "core/namedata.h"

#include "core/datafile.h"
#include "core/text.h"

namespace hmf::core {
namespace {

// The one Han character of a row's first field, or nullopt after reporting the fault.
std::optional<char32_t> hanField(TableRows& row)
{
    // The fault is recorded on the row, so the caller returns row.error() to pass it on.
    auto cp = singleCodepoint(row.field(0));
    if (!cp || !isHan(*cp)) {
        row.fail("第一栏应为一个汉字 (first field must be one character)");
        return std::nullopt;
    }
    return cp;
}

Error duplicate(TableRows& row)
{
    return row.fail("重复的字: " + std::string(row.field(0)) + " (duplicate)");
}

} // namespace

Status MeaningTable::parse(std::string_view text, const std::string& fileName)
{
    m_map.clear();
    m_text.clear();
    // Each row's Status comes back through forEachRow into status, which is returned only after
    // the map and text store are finished.
    Status status = forEachRow(text, fileName, 4, [&](TableRows& row) -> Status {
        auto cp = hanField(row);
        if (!cp)
            return row.error();
        Entry m;
        if (row.field(1) == "男")
            m.sex = static_cast<std::uint16_t>(SexLeaning::Male);
        else if (row.field(1) == "女")
            m.sex = static_cast<std::uint16_t>(SexLeaning::Female);
        else if (row.field(1) == "中")
            m.sex = static_cast<std::uint16_t>(SexLeaning::Neutral);
        else
            return row.fail("性别应为 男、女 或 中 (sex must be 男, 女 or 中)");
        if (row.field(2) == "+")
            m.polarity = 1;
        else if (row.field(2) == "0")
            m.polarity = 0;
        else if (row.field(2) == "-")
            m.polarity = -1;
        else
            return row.fail("褒贬应为 +、0 或 - (polarity must be +, 0 or -)");
        const std::string_view meaning = trimBlanksView(row.field(3));
        if (meaning.empty())
            return row.fail("缺少字义 (meaning missing)");
        m.meaning = m_text.add(meaning);
        // add returns false for a code point already in the map, and that becomes a duplicate
        // error at this row.
        return m_map.add(*cp, m) ? Status() : duplicate(row);
    });
    m_map.finish();
    m_text.finish();
    return status;
}

std::optional<CharMeaning> MeaningTable::find(char32_t cp) const
{
    const Entry* e = m_map.find(cp);
    if (!e)
        return std::nullopt;
    return CharMeaning{static_cast<SexLeaning>(e->sex), e->polarity, m_text.view(e->meaning)};
}

// Folds the count and every code into one 64-bit value, so the same syllables in another order or
// number give another key. Keys can still collide, and forEachToneless compares the codes again.
std::uint64_t BadWordList::key(const std::uint32_t* codes, std::size_t n)
{
    std::uint64_t k = n;
    for (std::size_t i = 0; i < n; ++i)
        k = k * 0x9E3779B97F4A7C15ULL + codes[i];
    return k;
}

BadWord BadWordList::word(const Entry& e) const
{
    return {m_text.view(e.word), m_text.view(e.reason), e.length, e.codes, e.tones};
}

Status BadWordList::parse(std::string_view text, const std::string& fileName)
{
    m_text.clear();
    std::vector<Entry> entries;
    Status status = forEachRow(text, fileName, 3, [&](TableRows& row) -> Status {
        Entry w;
        const std::string_view word = trimBlanksView(row.field(0));
        std::size_t characters = 0;
        // Starts true, so an empty word passes this test and is refused by the length check
        // instead.
        bool han = true;
        forEachCharacter(word, [&](std::string_view c) {
            const auto cp = singleCodepoint(c);
            han = han && cp && isHan(*cp);
            ++characters;
        });
        if (!han)
            return row.fail("词应由汉字组成 (word must be Han characters)");
        if (characters < kMinLength || characters > kMaxLength)
            return row.fail("词应为2到4个字 (word must have 2 to 4 characters)");
        std::string_view readings = row.field(1);
        std::size_t syllables = 0;
        // Splitting on single blanks and skipping empty pieces lets readings hold runs of blanks;
        // "chu1  mu4" still gives two syllables.
        while (!readings.empty()) {
            auto blank = readings.find(' ');
            std::string_view one = readings.substr(0, blank);
            readings =
                blank == std::string_view::npos ? std::string_view() : readings.substr(blank + 1);
            if (one.empty())
                continue;
            auto s = syllableFromNumbered(one);
            if (!s)
                return row.fail("读音应为带声调数字的拼音: " + std::string(one).substr(0, 12) +
                                " (reading must be pinyin with a tone digit)");
            // Codes beyond kMaxLength are not stored, but counting goes on, so a reading with too
            // many syllables fails the comparison with the character count below.
            if (syllables < kMaxLength) {
                w.codes[syllables] = s->code;
                w.tones[syllables] = static_cast<std::uint8_t>(s->tone);
            }
            ++syllables;
        }
        if (syllables != characters)
            return row.fail("读音的音节数与字数不符 (one syllable per character expected)");
        const std::string_view reason = trimBlanksView(row.field(2));
        if (reason.empty())
            return row.fail("缺少原因 (reason missing)");
        w.length = static_cast<std::uint8_t>(syllables);
        // The key ignores tones, so words that differ only in tone share it; their tones travel in
        // the entry for callers to compare.
        w.key = key(w.codes.data(), syllables);
        w.word = m_text.add(word);
        w.reason = m_text.add(reason);
        entries.push_back(w);
        return {};
    });
    // By key, the words of one key in the order of the file.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // seenBit keeps the top 16 bits of the multiplied key, so its values run from 0 to 65535 and
    // kSeenBits / 64 words hold one bit for each.
    std::vector<std::uint64_t> seen(kSeenBits / 64);
    for (const Entry& e : entries)
        seen[seenBit(e.key) / 64] |= std::uint64_t{1} << seenBit(e.key) % 64;
    m_seen.assign(std::move(seen));
    m_entries.assign(std::move(entries));
    m_text.finish();
    return status;
}

Status LevelTable::parse(std::string_view text, const std::string& fileName)
{
    m_map.clear();
    Status status = forEachRow(text, fileName, 2, [&](TableRows& row) -> Status {
        auto cp = hanField(row);
        if (!cp)
            return row.error();
        // Only the single bytes 1, 2 or 3 pass; they are stored as 1 to 3 so that 0 can mean the
        // character is outside the table.
        if (row.field(1).size() != 1 || row.field(1)[0] < '1' || row.field(1)[0] > '3')
            return row.fail("级别应为 1、2 或 3 (level must be 1, 2 or 3)");
        if (!m_map.add(*cp, static_cast<std::uint8_t>(row.field(1)[0] - '0')))
            return duplicate(row);
        return {};
    });
    m_map.finish();
    return status;
}

int LevelTable::level(char32_t cp) const
{
    const std::uint8_t* level = m_map.find(cp);
    return level ? *level : 0;
}

Status PolyphoneTable::parse(std::string_view text, const std::string& fileName)
{
    m_map.clear();
    m_text.clear();
    std::vector<Word> words;
    Status status = forEachRow(text, fileName, 3, [&](TableRows& row) -> Status {
        const std::string_view readings = trimBlanksView(row.field(1));
        const std::string_view note = trimBlanksView(row.field(2));
        if (readings.empty() || note.empty())
            return row.fail("缺少读音或说明 (readings or note missing)");
        // Two or more characters make a word row; one character, or none, goes to the
        // single-character check below, which refuses anything but one Han character.
        const auto chars = splitCharacters(row.field(0));
        if (chars.size() >= 2) {
            // A word: every character a Han character, one syllable each.
            std::size_t syllables = 0;
            // Counts non-empty pieces between single blanks: "chóng yáng" gives 2, and a doubled
            // blank adds nothing.
            for (std::string_view rest = readings; !rest.empty();) {
                const auto blank = rest.find(' ');
                if (blank != 0)
                    ++syllables;
                rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
            }
            bool han = chars.size() <= 4;
            for (const auto& c : chars) {
                const auto wordCp = singleCodepoint(c);
                han = han && wordCp && isHan(*wordCp);
            }
            if (!han || syllables != chars.size())
                return row.fail("词应为二到四个汉字，每字一个读音 (a word of 2-4 characters, one "
                                "syllable each)");
            // A word listed twice is refused by comparing it with every earlier word, as written
            // in the file.
            for (const auto& w : words)
                if (m_text.view(w.word) == row.field(0))
                    return duplicate(row);
            // The note of a word row is checked above but not kept; only the word and its
            // syllables are stored.
            words.push_back({m_text.add(row.field(0)), m_text.add(readings)});
            return {};
        }
        auto cp = hanField(row);
        if (!cp)
            return row.error();
        return m_map.add(*cp, Entry{m_text.add(readings), m_text.add(note)}) ? Status()
                                                                             : duplicate(row);
    });
    m_words.assign(std::move(words));
    m_map.finish();
    m_text.finish();
    return status;
}

std::optional<Polyphone> PolyphoneTable::find(char32_t cp) const
{
    const Entry* e = m_map.find(cp);
    if (!e)
        return std::nullopt;
    return Polyphone{m_text.view(e->readings), m_text.view(e->note)};
}

std::vector<std::string>
PolyphoneTable::wordReadings(const std::vector<std::string>& characters) const
{
    std::vector<std::string> out(characters.size());
    // At each position every listed word is tried; the longest whose bytes match the following
    // characters wins, and among equal lengths the first listed.
    for (std::size_t i = 0; i < characters.size();) {
        std::size_t taken = 0;
        std::string_view syllables;
        for (const Word& w : m_words) {
            const std::string_view word = m_text.view(w.word);
            std::size_t n = 0, at = 0;
            // A word counts only if it is consumed entirely (at reaches its end) without running
            // past the last character.
            while (at < word.size() && i + n < characters.size() &&
                   word.substr(at, characters[i + n].size()) == characters[i + n]) {
                at += characters[i + n].size();
                ++n;
            }
            if (at == word.size() && n > taken) {
                taken = n;
                syllables = m_text.view(w.syllables);
            }
        }
        if (!taken) {
            ++i;
            continue;
        }
        std::string_view rest = syllables;
        // Hands out one syllable per covered character: for 重 阳 节 with 重阳 listed as chóng yáng,
        // out becomes {chóng, yáng, empty} and i jumps to 节.
        for (std::size_t k = 0; k < taken; ++k) {
            const auto blank = rest.find(' ');
            out[i + k] = std::string(rest.substr(0, blank));
            // Blanks after each syllable are trimmed, so runs of blanks still give one syllable
            // per character.
            rest = blank == std::string_view::npos ? "" : trimBlanksView(rest.substr(blank + 1));
        }
        i += taken;
    }
    return out;
}

Status ThreeTalentTable::parse(std::string_view text, const std::string& fileName)
{
    static constexpr std::array<std::string_view, 5> kNames = {"木", "火", "土", "金", "水"};
    static constexpr std::array<std::pair<std::string_view, TalentVerdict>, 4> kVerdicts = {{
        {"（半吉）", TalentVerdict::FairGood},
        {"（半凶）", TalentVerdict::FairBad},
        {"（吉）", TalentVerdict::Good},
        {"（凶）", TalentVerdict::Bad},
    }};
    *this = ThreeTalentTable();
    int pending = -1; // configuration of the latest element line
    int found = 0;
    TableRows rows(text, fileName, 1, SkipLines::None);
    while (rows.next()) {
        const std::string_view trimmed = trimBlanksView(rows.text());
        // An element line: three elements separated by blanks ("木 木 火").
        if (trimmed.size() == 11 && trimmed[3] == ' ' && trimmed[7] == ' ') {
            int index = 0, parts = 0;
            for (int k = 0; k < 3; ++k)
                for (int e = 0; e < 5; ++e)
                    if (std::string_view(trimmed).substr(static_cast<std::size_t>(k) * 4, 3) ==
                        kNames[static_cast<std::size_t>(e)]) {
                        // The three elements read as base-5 digits: 木 木 火 gives (0 × 5 + 0) × 5 +
                        // 1 = 1 and 水 水 水 gives 124, the same index that verdict() builds.
                        index = index * 5 + e;
                        ++parts;
                    }
            // A line of this shape that is not three element names falls through to the verdict
            // check.
            if (parts == 3) {
                pending = index;
                continue;
            }
        }
        for (const auto& [suffix, verdict] : kVerdicts) {
            if (trimmed.size() < suffix.size() ||
                std::string_view(trimmed).substr(trimmed.size() - suffix.size()) != suffix)
                continue;
            // A verdict needs an element line before it that has no verdict yet. A second verdict
            // after one line, or a configuration given twice, is refused here. pending is then
            // cleared for the next block.
            if (pending < 0 || m_verdicts[static_cast<std::size_t>(pending)] != TalentVerdict::None)
                return rows.fail("评语前缺少五行配置 (verdict without its configuration)");
            m_verdicts[static_cast<std::size_t>(pending)] = verdict;
            pending = -1;
            ++found;
            break;
        }
    }
    if (rows.failed())
        return rows.error();
    // Each slot is filled at most once, so 125 verdicts means every configuration has one.
    if (found != 125)
        return rows.fail("应有125种配置的评语，实有" + std::to_string(found) +
                         " (125 verdicts expected)");
    m_text.add(text);
    m_text.finish();
    return {};
}

std::string_view ThreeTalentTable::verdictText(TalentVerdict verdict)
{
    switch (verdict) {
    case TalentVerdict::Good:
        return "吉";
    case TalentVerdict::FairGood:
        return "半吉";
    case TalentVerdict::FairBad:
        return "半凶";
    case TalentVerdict::Bad:
        return "凶";
    case TalentVerdict::None:
        break;
    }
    // None, or any value outside the enum, gives empty text.
    return {};
}

} // namespace hmf::core
