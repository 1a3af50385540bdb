/*
 * Turns draw results into list rows and keeps them in one model, where each row carries two flags,
 * generated and candidate. A proxy per flag shows only its rows. rowOf builds a row, append adds
 * rows at the end, and each clear method resets one flag on every row before dropUnlisted removes
 * rows that are in neither list. The proxies filter by flag and find text and sort with before();
 * allRows gives every row of its flag, ignoring the find text.
 */
#include "ui/namelistmodel.h"

#include "naming/generator.h"
#include "ui/richtext.h"

#include <algorithm>

namespace hmf::ui {
namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

ListedName NameListModel::rowOf(const naming::DrawResult& drawn, const QString& sex)
{
    ListedName row;
    row.title = fromStd(drawn.title);
    // The surname is the bytes of fullName ahead of givenName: "林子涵" is 9 UTF-8 bytes and "子涵" is
    // 6, so the first 3 bytes are the surname. std::min keeps the count at 0, not wrapping, when
    // givenName is the longer one.
    const std::size_t surnameBytes =
        drawn.fullName.size() - std::min(drawn.fullName.size(), drawn.givenName.size());
    row.surname = fromStd(drawn.fullName.substr(0, surnameBytes));
    row.givenName = fromStd(drawn.givenName);
    row.sex = sex;
    row.scoreText = (drawn.score ? QString::number(*drawn.score) : QString()) + u'分';
    row.source = drawn.source;
    row.candidate = drawn.candidate;

    // The tooltip gives the assessment and its first reasons, the 寓意 and its source, the fine
    // points that set the name apart from names of the same figure (细评), and the line of
    // verse it was drawn from.
    const naming::Assessment& a = drawn.assessment;
    row.figure = a.figure;
    QString tip = QStringLiteral("品评分 %1").arg(a.figure);
    int shown = 0;
    for (const auto& flag : a.flags) {
        // At most three flags reach the tooltip; the fourth breaks the loop.
        if (shown++ == 3)
            break;
        tip +=
            QStringLiteral("\n【%1】%2")
                .arg(QString::fromUtf8(flag.kindText().data(), qsizetype(flag.kindText().size())),
                     fromStd(flag.text));
    }
    if (!a.nameMeaning.empty()) {
        row.meaning = fromStd(a.nameMeaning);
        tip += QStringLiteral("\n寓意：") + row.meaning;
        if (!a.nameSource.empty()) {
            row.meaningSource = fromStd(a.nameSource);
            tip += QStringLiteral("\n典出") + row.meaningSource;
        }
    }
    for (const auto& note : a.notes)
        tip += QStringLiteral("\n细评：") + fromStd(note.text);
    if (drawn.source)
        tip += QStringLiteral("\n出处：") + fromStd(naming::citation(*drawn.source));
    row.toolTip = plainToolTip(tip);
    return row;
}

int NameListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gives an empty QVariant rather than reading outside m_rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ListedName& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.title;
    case Qt::ToolTipRole:
        return row.toolTip;
    case MeaningRole:
        return row.meaning;
    default:
        return {};
    }
}

void NameListModel::append(QList<ListedName> rows)
{
    // An empty batch sends no insert signals, which would otherwise carry a last row before the
    // first.
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    // With 5 rows and 3 new ones, the views are told of rows 5 to 7.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

void NameListModel::clearGenerated()
{
    for (ListedName& row : m_rows)
        row.generated = false;
    dropUnlisted();
}

void NameListModel::clearCandidates()
{
    for (ListedName& row : m_rows)
        row.candidate = false;
    dropUnlisted();
}

void NameListModel::dropUnlisted()
{
    // From the end, a stretch of rows at a time, so that each removal leaves the rows before it
    // where they are.
    for (int last = int(m_rows.size()) - 1; last >= 0;) {
        if (m_rows[last].generated || m_rows[last].candidate) {
            --last;
            continue;
        }
        // Flags kept, dropped, dropped, kept, dropped at rows 0–4: row 4 goes alone, row 3 stays,
        // then the walk back from row 2 stops at row 1 and removes rows 1–2, and row 0 stays.
        int first = last;
        while (first > 0 && !m_rows[first - 1].generated && !m_rows[first - 1].candidate)
            --first;
        beginRemoveRows({}, first, last);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
    // The rows left changed their lists: each proxy filters them again.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

NameListProxy::NameListProxy(NameListModel* names, List list, QObject* parent)
    : QSortFilterProxyModel(parent), m_names(names), m_list(list)
{
    setSourceModel(names);
    setDynamicSortFilter(true);
}

void NameListProxy::setFindText(const QString& text)
{
    m_find = text.trimmed();
    invalidateFilter();
}

void NameListProxy::sortByAssessment()
{
    // Column 0 turns sorting on through lessThan; with the dynamic sort filter, rows appended
    // later are placed in order too.
    sort(0, Qt::AscendingOrder);
}

void NameListProxy::unsort()
{
    // Column -1 returns the proxy to the model's order.
    sort(-1);
}

const ListedName& NameListProxy::rowAt(const QModelIndex& index) const
{
    return m_names->row(mapToSource(index).row());
}

bool NameListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const ListedName& row = m_names->row(sourceRow);
    if (!(m_list == List::Generated ? row.generated : row.candidate))
        return false;
    return m_find.isEmpty() || row.title.contains(m_find) || row.meaning.contains(m_find);
}

QList<const ListedName*> NameListProxy::allRows() const
{
    QList<const ListedName*> rows;
    for (int i = 0; i < m_names->rowCount(); ++i) {
        const ListedName& row = m_names->row(i);
        if (m_list == List::Generated ? row.generated : row.candidate)
            rows.append(&row);
    }
    // Only a sorted proxy reorders; stable_sort keeps the listing order among rows that compare
    // equal.
    if (sortColumn() >= 0)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ListedName* a, const ListedName* b) { return before(*a, *b); });
    return rows;
}

bool NameListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return before(m_names->row(left.row()), m_names->row(right.row()));
}

bool NameListProxy::before(const ListedName& a, const ListedName& b)
{
    const bool aInBase = !a.meaning.isEmpty();
    const bool bInBase = !b.meaning.isEmpty();
    // Rows with a 寓意 come first: figure 80 with a meaning precedes figure 90 without one. Within a
    // group the higher figure comes first.
    if (aInBase != bInBase)
        return aInBase;
    return a.figure > b.figure;
}

} // namespace hmf::ui
