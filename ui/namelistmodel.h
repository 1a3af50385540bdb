#pragma once
// The names a run listed, behind the two lists of 宝宝取名: one model of draw results, shown by
// the list of generated names (those of the last run) and by the candidate list (the names kept
// over the runs), each through its own proxy that filters, finds and sorts.

#include "naming/verse.h"

#include <QAbstractListModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

#include <optional>

namespace hmf::naming {
struct DrawResult;
}

namespace hmf::ui {

struct ListedName
{
    QString title; // the row's text, "林子涵[88分]"
    QString surname;
    QString givenName;
    QString sex;       // of the run that drew it: analysed and kept as drawn
    QString scoreText; // "88分"; "分" for a name without a score
    int figure = 0;    // the assessment's figure
    // The 寓意 of a name of the name base and where it comes from (典出); empty for others.
    QString meaning;
    QString meaningSource;
    std::optional<naming::VerseSource> source; // the verse line it was drawn from
    QString toolTip;
    bool generated = true;  // in the list of generated names
    bool candidate = false; // in the candidate list

    QString fullName() const { return surname + givenName; }
};

class NameListModel : public QAbstractListModel
{
    Q_OBJECT
  public:
    enum Role {
        MeaningRole = Qt::UserRole + 1, // ListedName::meaning, drawn after the title
    };

    using QAbstractListModel::QAbstractListModel;

    // The row of a name the generator listed for a run of `sex`.
    static ListedName rowOf(const naming::DrawResult& drawn, const QString& sex);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const ListedName& row(int i) const { return m_rows[i]; }

    void append(QList<ListedName> rows);
    // A new run: its names replace the generated list; candidates of earlier runs stay.
    void clearGenerated();
    void clearCandidates();

  private:
    // Drops the rows in neither list and tells the views of the others (from `first` on).
    void dropUnlisted();

    QList<ListedName> m_rows;
};

// One of the two lists over the model, with the find box's text applied.
class NameListProxy : public QSortFilterProxyModel
{
    Q_OBJECT
  public:
    enum class List { Generated, Candidates };

    NameListProxy(NameListModel* names, List list, QObject* parent);

    // Shows the names or 寓意 that hold `text` ("涵" finds 林子涵, "光明" the names that mean
    // it); all names for an empty text.
    void setFindText(const QString& text);
    // The name base's names (those with a 寓意) first, as `hmf top` lists them: a parent reads a
    // name that means something before a composed one with a higher figure. Within each group the
    // figure decides; equal figures keep the order in which they were listed. Names listed later
    // take their place in that order.
    void sortByAssessment();
    // Back to the order in which the names were listed.
    void unsort();

    const ListedName& rowAt(const QModelIndex& index) const;
    // Every name of the list in the order shown, those the find box hides included.
    QList<const ListedName*> allRows() const;

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    static bool before(const ListedName& a, const ListedName& b);

    NameListModel* m_names;
    List m_list;
    QString m_find;
};

} // namespace hmf::ui
