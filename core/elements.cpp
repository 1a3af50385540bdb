/*
 * Parses the element table into a CharMap from code point to a place in kElementOrder, then
 * answers lookups for one character or for each character of a text. parse must succeed before the
 * lookups give anything, and each call starts from an empty map.
 */
#include "core/elements.h"

#include "core/datafile.h"
#include "core/text.h"

#include <algorithm>

namespace hmf::core {

Status ElementTable::parse(std::string_view text, const std::string& fileName)
{
    m_map.clear();
    std::vector<std::string> seen;
    // With two fields, a line without a TAB gives an empty element and fails the check below;
    // further TABs stay in the list field.
    TableRows rows(text, fileName, 2);
    while (rows.next()) {
        std::string element(rows.fieldCount() == 2 ? rows.field(0) : "");
        if (std::find(kElementOrder.begin(), kElementOrder.end(), element) == kElementOrder.end())
            return rows.fail("应为\"五行<TAB>汉字\" (expected \"element<TAB>characters\")");
        if (std::find(seen.begin(), seen.end(), element) != seen.end())
            return rows.fail("五行重复: " + element + " (element listed twice)");
        seen.push_back(element);
        const auto place = static_cast<std::uint8_t>(
            std::find(kElementOrder.begin(), kElementOrder.end(), element) - kElementOrder.begin());
        // Lists are read in file order and a character in several lists takes the last one.
        std::size_t listed = 0;
        // Walks the list one code point at a time; spaces and '\r' are passed over and do not
        // count as listed.
        for (std::string_view list = rows.field(1); !list.empty();) {
            const auto c = firstCodepoint(list);
            if (!c)
                return rows.fail("不是有效的文本 (malformed text)");
            list.remove_prefix(c->second);
            if (c->first != ' ' && c->first != '\r') {
                m_map.add(c->first, place, true);
                ++listed;
            }
        }
        if (listed == 0)
            return rows.fail("列表为空: " + element + " (empty element list)");
    }
    if (rows.failed())
        return rows.error();
    m_map.finish();
    if (seen.size() != kElementOrder.size())
        return rows.fail("应有五个五行列表 (five element lists expected)");
    return {};
}

std::string_view ElementTable::elementName(std::string_view character) const
{
    auto cp = singleCodepoint(character);
    if (!cp)
        return {};
    const std::uint8_t* place = m_map.find(*cp);
    return place ? kElementOrder[*place] : std::string_view();
}

std::string ElementTable::elementString(std::string_view text) const
{
    std::string out;
    bool first = true;
    // Each character adds its element or nothing after its dash, so an unknown middle character
    // gives "水--火".
    for (const auto& c : splitCharacters(text)) {
        if (!first)
            out += '-';
        first = false;
        out += elementOf(c);
    }
    return out;
}

} // namespace hmf::core
