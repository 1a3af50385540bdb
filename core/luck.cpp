/*
 * Parses the 81-number text into one text store, six field positions per entry and a verdict value
 * per entry number, then answers lookups by grid number. The entry list is filled only after every
 * record has passed its checks. entry and entries hand out views into that store, so they give
 * empty fields until a parse succeeds.
 */
#include "core/luck.h"

#include <algorithm>

namespace hmf::core {
namespace {

// Splits at every occurrence and keeps empty pieces, so n separators give n + 1 pieces and empty
// text gives one empty piece; "a---b" gives {"a", "b"}.
std::vector<std::string_view> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    while (true) {
        auto at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + separator.size());
    }
}

// piece must point into whole; its line is one more than the line breaks before it.
int lineOf(std::string_view whole, std::string_view piece)
{
    auto offset = static_cast<std::size_t>(piece.data() - whole.data());
    return 1 + static_cast<int>(std::count(whole.begin(), whole.begin() + offset, '\n'));
}

} // namespace

Status LuckTable::parse(std::string_view text, const std::string& fileName)
{
    *this = LuckTable();
    const std::string_view whole = text;
    // A line end after the last record is the file's, not the last field's.
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with("\n"))
        text.remove_suffix(1);
    // A separator after the last record would make an 82nd, empty record and fail the count.
    const auto records = split(text, "*******");
    if (records.size() != 81) {
        return Error{ErrorCode::BadData,
                     "应有81条记录，实有" + std::to_string(records.size()) +
                         " (81 records expected)",
                     fileName, 0};
    }
    std::vector<Pieces> pieces;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const auto fields = split(records[k], "---");
        const std::string title = "第" + std::to_string(k + 1) + "数理";
        // The title must carry the record's own number, so a missing or reordered record is
        // refused at its own line.
        if (fields.size() != 6 || fields[0] != title ||
            (fields[1] != "吉" && fields[1] != "半吉" && fields[1] != "凶")) {
            return Error{ErrorCode::BadData,
                         "记录" + std::to_string(k + 1) + "应为六个字段：" + title +
                             "---吉凶---基业---家庭---健康---含义",
                         fileName, lineOf(whole, records[k])};
        }
        Pieces& entry = pieces.emplace_back();
        for (std::size_t f = 0; f < entry.size(); ++f)
            entry[f] = m_text.add(fields[f]);
        m_verdicts[k + 1] = luckVerdict(fields[1]);
    }
    m_text.finish();
    m_pieces.assign(std::move(pieces));
    return {};
}

LuckVerdict luckVerdict(std::string_view text)
{
    if (text == "吉")
        return LuckVerdict::Good;
    if (text == "半吉")
        return LuckVerdict::Fair;
    if (text == "凶")
        return LuckVerdict::Bad;
    return LuckVerdict::None;
}

LuckEntry LuckTable::entry(int n) const
{
    const int at = entryNumber(n);
    if (at == 0)
        return {};
    // at is 1..81 here, so at - 1 indexes the entries; entry(95) maps to 15 and reads slot 14.
    const Pieces& p = m_pieces[static_cast<std::size_t>(at - 1)];
    return {m_text.view(p[0]), m_text.view(p[1]), m_text.view(p[2]),
            m_text.view(p[3]), m_text.view(p[4]), m_text.view(p[5])};
}

std::vector<LuckEntry> LuckTable::entries() const
{
    std::vector<LuckEntry> all;
    for (int n = 1; n <= static_cast<int>(m_pieces.size()); ++n)
        all.push_back(entry(n));
    return all;
}

} // namespace hmf::core
