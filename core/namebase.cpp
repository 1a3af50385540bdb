/*
 * Builds the name base from names.txt and the pair list from namepairs.txt, reading both through
 * TableRows. parse keeps the entries in file order with their texts in one store. It adds an index
 * array sorted by UTF-8 name for find's binary search, and records for each character the
 * positions it takes in the base's names. parsePairs packs each two-character line into one 64-bit
 * key and sorts the keys for joined.
 */
#include "core/namebase.h"

#include "core/datafile.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace hmf::core {

Status NameBase::parse(std::string_view text, const std::string& fileName)
{
    m_positions.clear();
    m_text.clear();
    std::vector<Entry> entries;
    std::vector<std::uint8_t> positions(0x10000); // GBK has no character beyond it
    TableRows rows(text, fileName, 5, SkipLines::BlankOrComment);
    while (rows.next()) {
        if (rows.fieldCount() != 4)
            return rows.fail("应有4个以制表符分隔的字段 (expected 4 TAB-separated fields)");
        Entry e;
        const std::string_view name = rows.field(0);
        std::size_t characters = 0;
        // An empty name starts as not Han; every character must be exactly one Han code point.
        bool han = !name.empty();
        forEachCharacter(name, [&](std::string_view c) {
            const auto cp = singleCodepoint(c);
            han = han && cp && isHan(*cp);
            ++characters;
        });
        if (!han || characters > 3)
            return rows.fail("名字应为1到3个汉字 (name must be 1 to 3 Han characters)");
        if (rows.field(1) == "男")
            e.sex = static_cast<std::uint16_t>(SexLeaning::Male);
        else if (rows.field(1) == "女")
            e.sex = static_cast<std::uint16_t>(SexLeaning::Female);
        else if (rows.field(1) == "中")
            e.sex = static_cast<std::uint16_t>(SexLeaning::Neutral);
        else
            return rows.fail("性别应为 男、女 或 中 (sex must be 男, 女 or 中)");
        const std::string_view meaning = trimBlanksView(rows.field(2));
        if (meaning.empty())
            return rows.fail("缺少寓意 (meaning missing)");
        e.length = static_cast<std::uint16_t>(characters);
        std::size_t k = 0;
        forEachCharacter(name, [&](std::string_view c) {
            // The Han check above makes the dereference hold. Bits accumulate over all names, so a
            // character that is first in one two-character name and stands alone in another gets
            // kFirstOfTwo | kAlone = 3.
            positions[*singleCodepoint(c) & 0xFFFF] |= characters == 1   ? kAlone
                                                       : characters == 3 ? kInThree
                                                       : k == 0          ? kFirstOfTwo
                                                                         : kSecondOfTwo;
            ++k;
        });
        e.name = m_text.add(name);
        e.meaning = m_text.add(meaning);
        e.source = m_text.add(trimBlanksView(rows.field(3)));
        entries.push_back(e);
    }
    // next() can stop on a fault of its own; that fault is returned rather than taken as the end
    // of the file.
    if (rows.failed())
        return rows.error();
    std::vector<std::uint32_t> sorted(entries.size());
    for (std::uint32_t i = 0; i < sorted.size(); ++i)
        sorted[i] = i;
    const auto nameOf = [&](std::uint32_t i) { return m_text.view(entries[i].name); };
    std::sort(sorted.begin(), sorted.end(), [&](auto a, auto b) { return nameOf(a) < nameOf(b); });
    // Equal names sit next to each other once sorted, so one pass finds any duplicate; the error
    // carries no line.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (nameOf(sorted[i]) == nameOf(sorted[i - 1])) {
            return Error{ErrorCode::BadData,
                         "重复的名字: " + std::string(nameOf(sorted[i])) + " (duplicate)", fileName,
                         0};
        }
    // Only characters that some name uses are added, in ascending code point order.
    for (char32_t cp = 0; cp < positions.size(); ++cp)
        if (positions[cp])
            m_positions.add(cp, positions[cp]);
    m_positions.finish();
    m_entries.assign(std::move(entries));
    m_sorted.assign(std::move(sorted));
    m_text.finish();
    return {};
}

Status NameBase::parsePairs(std::string_view text, const std::string& fileName)
{
    m_pairs = {};
    std::vector<std::uint64_t> pairs;
    TableRows rows(text, fileName, 2, SkipLines::BlankOrComment);
    while (rows.next()) {
        std::vector<char32_t> cps;
        bool han = rows.fieldCount() == 1;
        forEachCharacter(rows.field(0), [&](std::string_view c) {
            const auto cp = singleCodepoint(c);
            han = han && cp && isHan(*cp);
            // value_or(0) keeps the count right for a piece that is not one code point; han is
            // already false then.
            cps.push_back(cp.value_or(0));
        });
        if (!han || cps.size() != 2)
            return rows.fail("每行应为两个汉字 (two Han characters a line)");
        // The first character goes in the high 32 bits, so sorting orders by first character and
        // then by second, the order that joined searches.
        pairs.push_back(std::uint64_t{cps[0]} << 32 | cps[1]);
    }
    if (rows.failed())
        return rows.error();
    std::sort(pairs.begin(), pairs.end());
    m_pairs.assign(std::move(pairs));
    return {};
}

BaseName NameBase::at(std::size_t i) const
{
    const Entry& e = m_entries[i];
    return {m_text.view(e.name), static_cast<SexLeaning>(e.sex), m_text.view(e.meaning),
            m_text.view(e.source), e.length};
}

std::optional<BaseName> NameBase::find(std::string_view givenName) const
{
    // m_sorted is ordered by the same byte comparison, so lower_bound lands on the first name not
    // below givenName; only an exact match is returned.
    const auto it = std::lower_bound(
        m_sorted.begin(), m_sorted.end(), givenName,
        [&](std::uint32_t i, std::string_view v) { return m_text.view(m_entries[i].name) < v; });
    if (it == m_sorted.end() || m_text.view(m_entries[*it].name) != givenName)
        return std::nullopt;
    return at(*it);
}

} // namespace hmf::core
