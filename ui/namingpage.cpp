#include "ui/namingpage.h"

#include "core/tables.h"
#include "core/text.h"
#include "naming/candidates.h"
#include "ui/artwork.h"
#include "ui/fileoutput.h"
#include "ui/imagebutton.h"
#include "ui/messagebox.h"
#include "ui/namelistmodel.h"
#include "ui/richtext.h"
#include "ui/weblinks.h"
#include "ui_namingpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <chrono>

namespace hmf::ui {
namespace {

// The source choices: the library alone, or one of the books of the verse table.
const char* const kSources[] = {naming::kLibrarySource, "诗经", "楚辞", "唐诗", "宋词"};

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Draws a row as any list does, then, after its title, the 寓意 of a name of the name base in the
// colour of secondary text, cut short with "…" where the list ends. The row's text stays the
// title alone.
class MeaningDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QString meaning = index.data(NameListModel::MeaningRole).toString();
        if (meaning.isEmpty())
            return;
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget* widget = item.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const QFontMetrics& metrics = item.fontMetrics;
        // The title starts after the style's margin; two spaces keep the meaning apart from it.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect room = text.adjusted(margin + metrics.horizontalAdvance(item.text) +
                                             metrics.horizontalAdvance(u'　'),
                                         0, -margin, 0);
        if (room.width() < metrics.horizontalAdvance(u'…') * 2)
            return;
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(item.state & QStyle::State_Selected
                                               ? QPalette::HighlightedText
                                               : QPalette::PlaceholderText));
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(meaning, Qt::ElideRight, room.width()));
        painter->restore();
    }
};

// A refused input is told with the information icon; a fault of the program's data plainly.
MessageBox::Icon iconOf(const core::Error& error)
{
    return error.isDataFault() ? MessageBox::Icon::None : MessageBox::Icon::Information;
}

// Accepts at most one character, counted as the user sees it: a character outside the Basic
// Multilingual Plane takes two UTF-16 units but is still one character.
class OneCharacterValidator : public QValidator
{
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return input.toUcs4().size() <= 1 ? Acceptable : Invalid;
    }
};

} // namespace

NamingPage::NamingPage(const core::Tables& tables, naming::SessionState& session,
                       std::filesystem::path dataDir, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::NamingPage>()), m_session(session),
      m_dataDir(std::move(dataDir)), m_generator(tables, session)
{
    Ui::NamingPage& ui = *m_ui;
    ui.setupUi(this);
    m_surname = ui.编辑框_姓;
    m_sex = ui.组合框_性别;
    m_length = ui.组合框_个数;
    m_fixedOn = ui.选择框1;
    m_fixedPosition = ui.组合框_第几个字;
    m_fixedChar = ui.编辑框_固定字;
    m_fixedChar->setValidator(new OneCharacterValidator(m_fixedChar));
    m_start = ui.按钮1;
    m_stop = ui.按钮2;
    m_dateKind = ui.组合框1;
    m_birth = ui.birthInput;
    m_birth->setUp(tables.cities, {"组合框_历法",
                                   "选择框_闰月",
                                   {"编辑框7", "编辑框8", "编辑框9", "编辑框11", "编辑框10"},
                                   {"标签30", "标签31", "标签32", "标签33", "标签34"},
                                   "标签37",
                                   "标签_出生地",
                                   "组合框_出生地"});
    m_birth->setTexts({"2019", "5", "5", "5", "5"});
    m_collect = ui.选择框_候选;
    m_threshold = ui.编辑框1;
    // Beside the product's controls: leave out names that sound like a bad word or hold a
    // character outside the general table (on by default), and where names come from: the
    // library (as always) or the lines of a book of verse.
    m_leaveOut = ui.选择框_略去;
    m_source = ui.组合框_出处;
    for (const char* source : kSources)
        m_source->addItem(QString::fromUtf8(source));
    m_find = ui.编辑框_查找;
    m_find->setClearButtonEnabled(true);
    m_find->installEventFilter(this);
    connect(m_find, &QLineEdit::textChanged, this, &NamingPage::filterRows);
    // One model of the listed names behind both lists, each list a view of its own rows.
    m_names = new NameListModel(this);
    m_generatedNames = new NameListProxy(m_names, NameListProxy::List::Generated, this);
    m_candidateNames = new NameListProxy(m_names, NameListProxy::List::Candidates, this);
    m_generated = ui.超级列表框1;
    m_candidates = ui.列表框1;
    m_generated->setModel(m_generatedNames);
    m_candidates->setModel(m_candidateNames);
    for (QListView* list : {m_generated, m_candidates}) {
        list->setItemDelegate(new MeaningDelegate(list));
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // A run draws a slice of names at a time and gives the window its events in between.
    m_stepTimer = new QTimer(this);
    m_stepTimer->setInterval(0);
    connect(m_stepTimer, &QTimer::timeout, this, &NamingPage::stepGeneration);
    // The note between the lists stands upright, one character under the other.
    ui.标签10->setText(
        QStringLiteral("候选名字列表 双击可查看详细解释：").split(QString()).join(u'\n').trimmed());
    // Under the generated list while the selected row comes from verse: the poem and its line.
    m_sourcePanel = ui.编辑框_出处;
    m_sourcePanel->setMaximumHeight(5 * fontMetrics().lineSpacing());
    m_sourcePanel->hide();

    for (const WebLink& link : webLinks()) {
        auto* button = new ImageButton(wordTile(QString::fromUtf8(link.words), link.colour, 56,
                                                qMax(2.0, devicePixelRatioF())),
                                       this);
        button->setObjectName(QString::fromUtf8(link.objectName));
        button->setFixedSize(56, 56);
        ui.webButtons->addWidget(button);
        button->setToolTip(QString::fromUtf8(link.words));
        button->setAccessibleName(QString::fromUtf8(link.words));
        const QUrl address(QString::fromUtf8(link.address));
        // 超级按钮2 answers the press of the mouse button, the others a whole click.
        if (QByteArray(link.objectName) == "超级按钮2")
            connect(button, &QAbstractButton::pressed, this, [address] { openWebPage(address); });
        else
            connect(button, &QAbstractButton::clicked, this, [address] { openWebPage(address); });
    }
    ui.webButtons->addStretch();
    QPushButton* const clear = ui.按钮4;
    QPushButton* const copy = ui.按钮5;
    QPushButton* const sort = ui.按钮_品评排序;
    QPushButton* const keep = ui.按钮_加入收藏;
    QPushButton* const exportList = ui.按钮_候选导出CSV;

    connect(m_start, &QPushButton::clicked, this, &NamingPage::startGeneration);
    connect(m_stop, &QPushButton::clicked, this, &NamingPage::stopGeneration);
    // Esc anywhere on the page stops a run, as 停止 does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (generationRunning())
            stopGeneration();
    });
    m_lastList = m_candidates;
    for (QListView* list : {m_generated, m_candidates}) {
        connect(list, &QAbstractItemView::doubleClicked, this,
                [this, list](const QModelIndex& index) { chooseRow(list, index); });
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, list](const QModelIndex& current) {
                    if (current.isValid())
                        m_lastList = list;
                    // Emptying one list leaves the panel to the row still selected in the other.
                    showSourceOf(current.isValid() ? current : m_lastList->currentIndex());
                });
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& at) { showListMenu(list, at); });
        list->installEventFilter(this);
    }
    connect(clear, &QPushButton::clicked, this, [this] {
        // The candidates of several runs are gone for good once cleared: ask first.
        // The question counts every candidate, also those the find box hides.
        const auto count = m_candidateNames->allRows().size();
        if (count > 0 &&
            !MessageBox::confirm(this, QStringLiteral("清空候选名字列表中的%1个名字？").arg(count),
                                 QStringLiteral("清空")))
            return;
        m_names->clearCandidates();
        // The next candidates are listed in the order they come until sorted again.
        m_candidateNames->unsort();
    });
    connect(copy, &QPushButton::clicked, this, &NamingPage::copyCandidates);
    connect(sort, &QPushButton::clicked, this, &NamingPage::sortCandidatesByAssessment);
    connect(keep, &QPushButton::clicked, this, &NamingPage::keepCurrentRow);
    connect(exportList, &QPushButton::clicked, this, &NamingPage::exportCandidates);

    // Enter in any box of the page starts a run, as the 开始 button does.
    const BirthBoxes birth = m_birth->boxes();
    for (QLineEdit* box : {m_surname, m_fixedChar, birth.year, birth.month, birth.day, birth.hour,
                           birth.minute, m_threshold, m_fixedPosition->lineEdit()})
        connect(box, &QLineEdit::returnPressed, this, &NamingPage::startGeneration);

    // Tab follows the order of filling in: the name boxes of the first row, the birth row (how
    // the date is meant, the date, the birthplace), the run's options, 开始 and 停止, the lists
    // and the buttons under them from left to right.
    QList<QWidget*> order = {m_surname,       m_sex,       m_length,  m_fixedOn,
                             m_fixedPosition, m_fixedChar, m_dateKind};
    order += m_birth->tabOrder();
    order += {m_collect,   m_threshold,  m_leaveOut, m_source,   m_start, m_stop, m_find,
              m_generated, m_candidates, sort,       exportList, keep,    clear,  copy};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

NamingPage::~NamingPage() = default;

void NamingPage::focusFind()
{
    m_find->setFocus();
    m_find->selectAll();
}

void NamingPage::filterRows()
{
    for (NameListProxy* names : {m_generatedNames, m_candidateNames})
        names->setFindText(m_find->text());
}

void NamingPage::focusFirstBox()
{
    m_surname->setFocus();
}

bool NamingPage::eventFilter(QObject* watched, QEvent* event)
{
    // Down or Enter in the find box goes on to the first name shown in the generated list.
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_generatedNames->rowCount() > 0)
                m_generated->setCurrentIndex(m_generatedNames->index(0, 0));
            m_generated->setFocus();
            return true;
        }
    }
    auto* list = qobject_cast<QListView*>(watched);
    if (list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseRow(list, list->currentIndex());
            return true;
        }
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            m_lastList = list;
            keepCurrentRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void NamingPage::chooseRow(const QListView* list, const QModelIndex& index)
{
    if (index.isValid())
        emit rowChosen(requestFor(namesOf(list)->rowAt(index)));
}

NameListProxy* NamingPage::namesOf(const QListView* list) const
{
    return list == m_generated ? m_generatedNames : m_candidateNames;
}

void NamingPage::showListMenu(QListView* list, const QPoint& at)
{
    const QModelIndex index = list->indexAt(at);
    if (!index.isValid())
        return;
    list->setCurrentIndex(index);
    QMenu menu(this);
    QAction* analyse = menu.addAction(QStringLiteral("查看测评"));
    QAction* keep = menu.addAction(QStringLiteral("加入收藏"));
    keep->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction* chosen = menu.exec(list->viewport()->mapToGlobal(at));
    if (chosen == analyse) {
        chooseRow(list, index);
    } else if (chosen == keep) {
        m_lastList = list;
        keepCurrentRow();
    }
}

void NamingPage::keepCurrentRow()
{
    const QModelIndex index = m_lastList ? m_lastList->currentIndex() : QModelIndex();
    if (!index.isValid()) {
        MessageBox::show(this, QStringLiteral("请先在名字列表中选择一个名字"));
        return;
    }
    const ListedName& row = namesOf(m_lastList)->rowAt(index);
    const naming::ReportRequest request = requestFor(row);
    ShortlistEntry entry;
    entry.surname = row.surname;
    entry.givenName = row.givenName;
    entry.sex = row.sex;
    if (calendar::checkBirthTime(request.birth)) {
        entry.year = request.birth.year;
        entry.month = request.birth.month;
        entry.day = request.birth.day;
        entry.hour = request.birth.hour;
    }
    entry.scoreText = row.scoreText;
    if (row.source)
        entry.source = fromStd(naming::citation(*row.source));
    emit keepRequested(entry);
}

void NamingPage::exportCandidates()
{
    // Every candidate, also those the find box hides, in the order of the list.
    const QList<const ListedName*> candidates = m_candidateNames->allRows();
    if (candidates.isEmpty()) {
        MessageBox::show(this, QStringLiteral("候选名字列表是空的"));
        return;
    }
    QList<QStringList> rows = {{QStringLiteral("名字"), QStringLiteral("评分"),
                                QStringLiteral("寓意"), QStringLiteral("典出")}};
    for (const ListedName* row : candidates)
        rows.append({row->fullName(), row->scoreText, row->meaning, row->meaningSource});
    exportCsv(this, csvDocument(rows), QStringLiteral("候选名字.csv"));
}

void NamingPage::saveSettings(QSettings& settings) const
{
    settings.beginGroup(QStringLiteral("naming"));
    settings.setValue(QStringLiteral("surname"), m_surname->text());
    settings.setValue(QStringLiteral("sex"), m_sex->currentIndex());
    settings.setValue(QStringLiteral("length"), m_length->currentIndex());
    settings.setValue(QStringLiteral("fixedOn"), m_fixedOn->isChecked());
    settings.setValue(QStringLiteral("fixedPosition"), m_fixedPosition->currentText());
    settings.setValue(QStringLiteral("fixedChar"), m_fixedChar->text());
    settings.setValue(QStringLiteral("dateKind"), m_dateKind->currentIndex());
    settings.setValue(QStringLiteral("collect"), m_collect->isChecked());
    settings.setValue(QStringLiteral("threshold"), m_threshold->text());
    settings.setValue(QStringLiteral("source"), m_source->currentText());
    settings.endGroup();
    saveBirthBoxes(settings, QStringLiteral("naming"), birthBoxes());
}

void NamingPage::restoreSettings(const QSettings& settings)
{
    const auto text = [&settings](const char* key, QLineEdit* box) {
        const QVariant v = settings.value(QStringLiteral("naming/") + QLatin1String(key));
        if (v.isValid())
            box->setText(v.toString());
    };
    const auto index = [&settings](const char* key, QComboBox* box) {
        bool ok = false;
        const int i = settings.value(QStringLiteral("naming/") + QLatin1String(key)).toInt(&ok);
        if (ok && i >= 0 && i < box->count())
            box->setCurrentIndex(i);
    };
    const auto tick = [&settings](const char* key, QCheckBox* box) {
        const QVariant v = settings.value(QStringLiteral("naming/") + QLatin1String(key));
        if (v.isValid())
            box->setChecked(v.toBool());
    };
    text("surname", m_surname);
    index("sex", m_sex);
    index("length", m_length);
    tick("fixedOn", m_fixedOn);
    const QVariant position = settings.value(QStringLiteral("naming/fixedPosition"));
    if (position.isValid())
        m_fixedPosition->setCurrentText(position.toString());
    text("fixedChar", m_fixedChar);
    index("dateKind", m_dateKind);
    restoreBirthBoxes(settings, QStringLiteral("naming"), birthBoxes());
    tick("collect", m_collect);
    text("threshold", m_threshold);
    // A source the box does not offer (an older or edited file) leaves 字库.
    const int source =
        m_source->findText(settings.value(QStringLiteral("naming/source")).toString());
    if (source >= 0)
        m_source->setCurrentIndex(source);
}

void NamingPage::showSourceOf(const QModelIndex& index)
{
    const NameListProxy* names = index.model() == m_generatedNames   ? m_generatedNames
                                 : index.model() == m_candidateNames ? m_candidateNames
                                                                     : nullptr;
    const ListedName* row = names && index.isValid() ? &names->rowAt(index) : nullptr;
    if (!row || !row->source) {
        m_sourcePanel->clear();
        m_sourcePanel->hide();
        return;
    }
    const naming::VerseSource* source = &*row->source;
    // The book and title, the author where known, then the line with the name's characters bold
    // and red.
    QString html =
        QStringLiteral("<p style=\"margin:0\"><b>《%1·%2》</b>")
            .arg(fromStd(source->book).toHtmlEscaped(), fromStd(source->title).toHtmlEscaped());
    if (!source->author.empty())
        html += QStringLiteral(" %1").arg(fromStd(source->author).toHtmlEscaped());
    html += QStringLiteral("</p><p style=\"margin:0\">");
    const std::string given = row->givenName.toStdString();
    for (const naming::MarkedPiece& piece : naming::markCharacters(source->line, given)) {
        const QString text = fromStd(piece.text).toHtmlEscaped();
        html += piece.marked
                    ? QStringLiteral("<span style=\"color:#d00000; font-weight:bold\">%1</span>")
                          .arg(text)
                    : text;
    }
    m_sourcePanel->setHtml(html + QStringLiteral("</p>"));
    if (m_sourcePanel->isHidden()) {
        m_sourcePanel->show();
        if (m_generated->currentIndex().isValid())
            m_generated->scrollTo(m_generated->currentIndex());
    }
}

calendar::BirthTime NamingPage::birthTime() const
{
    // A lunar date that does not exist gives a time every caller refuses; a bad birthplace does
    // not touch the time.
    BirthReading birth = birthReading();
    if (!birth.problem.empty() && m_birth->lunar())
        return {0, 0, 0, birth.time.hour};
    return birth.time;
}

BirthReading NamingPage::birthReading() const
{
    return m_birth->read();
}

BirthTexts NamingPage::birthTexts() const
{
    return m_birth->texts();
}

naming::ReportRequest NamingPage::requestFor(const ListedName& row) const
{
    // The name and sex of the row's run, whatever the boxes hold now; the birth time in the boxes.
    naming::ReportRequest request;
    request.surname = row.surname.toStdString();
    request.givenName = row.givenName.toStdString();
    request.sex = row.sex.toStdString();
    request.birth = birthTime();
    // The row's own score stands in for the computed one once a fixed character has been used.
    if (m_session.fixedCharUsed)
        request.shownScore = row.scoreText.toStdString();
    return request;
}

void NamingPage::readDrawSettings(naming::DrawSettings& settings) const
{
    // A control that holds nothing usable keeps the value of the previous draw.
    if (const auto length = numberOf(m_length->currentText());
        length && *length >= 1 && *length <= 3)
        settings.length = *length;
    settings.fixedOn = m_fixedOn->isChecked();
    if (const auto position = numberOf(m_fixedPosition->currentText());
        position && *position >= 1 && *position <= 3)
        settings.fixedPosition = *position;
    // The score reads the Gregorian date, also of a birthday typed as a lunar date.
    const calendar::BirthTime birth = birthTime();
    if (calendar::checkBirthTime({birth.year, birth.month, birth.day, 0})) {
        settings.year = birth.year;
        settings.month = birth.month;
        settings.day = birth.day;
    }
    settings.collect = m_collect->isChecked();
    settings.leaveOutFaulty = m_leaveOut->isChecked();
    if (const auto threshold = numberOf(m_threshold->text()))
        settings.threshold = *threshold;
}

void NamingPage::startGeneration()
{
    if (generationRunning())
        return;
    if (m_fixedOn->isChecked()) {
        // Any start with the option ticked counts as its use, refused or not.
        m_session.fixedCharUsed = true;
        const auto position = numberOf(m_fixedPosition->currentText());
        if (!position || *position < 1 || *position > 3) {
            MessageBox::show(this, QStringLiteral("辈分字的位置应为1到3"));
            return;
        }
    }
    if (m_collect->isChecked() && !numberOf(m_threshold->text())) {
        MessageBox::show(this, QStringLiteral("请填写正确的候选分数"));
        return;
    }

    // A lunar date that does not exist or an unknown birthplace is refused before anything else.
    const BirthReading birth = birthReading();
    if (!birth.problem.empty() && (m_birth->lunar() || calendar::checkBirthTime(birth.time))) {
        MessageBox::show(this, QString::fromStdString(birth.problem));
        return;
    }

    // The verse table is read at the first run from verse; a table that cannot be read stops the
    // run before the lists change.
    naming::RunSettings run;
    run.source = m_source->currentText().toStdString();
    if (run.source != naming::kLibrarySource) {
        const auto verse = naming::verseTable(m_dataDir);
        if (!verse) {
            MessageBox::show(this, QStringLiteral("诗词出处表有误，无法从诗词取名：") +
                                       fromStd(verse.error().message()));
            return;
        }
        run.verse = *verse;
    }
    run.surname = textOf(m_surname);
    run.sex = m_sex->currentText().toStdString();
    run.fixedOn = m_fixedOn->isChecked();
    run.fixedChar = textOf(m_fixedChar);
    run.birth = birthTime();
    run.dataDir = m_dataDir;
    run.libraryFile = m_libraryOverride;
    readDrawSettings(m_drawSettings);
    run.length = m_drawSettings.length;
    if (m_seedOverride) {
        run.seed = *m_seedOverride;
    } else {
        // The clock mixed with the digits of the birth date, as "2019" "5" "5" gives 201955.
        const BirthTexts texts = m_birth->texts();
        const QString dateDigits = QStringLiteral("%1%2%3").arg(
            texts.year.trimmed(), texts.month.trimmed(), texts.day.trimmed());
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        run.seed =
            std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
            dateDigits.toULongLong();
    }

    if (m_loadTables && !m_loadTables(core::kAssessmentTables))
        return;
    const naming::StartResult started = m_generator.start(run);
    if (started.clearRows)
        m_names->clearGenerated();
    if (!started.started()) {
        const core::Error& error = started.status.error();
        MessageBox::show(this, QString::fromStdString(error.message()), iconOf(error));
        return;
    }

    m_run.emplace(m_generator);
    m_runSex = m_sex->currentText();
    m_start->setEnabled(false);
    m_stop->setEnabled(true);
    emit runCounted(0, 0, 0, true);
    m_stepTimer->start();
}

void NamingPage::stepGeneration()
{
    if (!generationRunning())
        return;
    // The controls as they are now: the user may change them while the run goes on.
    readDrawSettings(m_drawSettings);
    QList<ListedName> rows;
    m_run->step(m_drawSettings, m_slice, [&](naming::DrawResult& drawn) {
        rows.append(NameListModel::rowOf(drawn, m_runSex));
    });
    if (!rows.isEmpty()) {
        m_names->append(std::move(rows));
        m_generated->scrollToBottom();
    }
    if (m_run->running()) {
        const naming::RunCounts& counts = m_run->counts();
        emit runCounted(counts.drawn, counts.listed, counts.kept, true);
    } else {
        finishGeneration();
    }
}

void NamingPage::stopGeneration()
{
    if (!generationRunning())
        return;
    m_run->stop();
    finishGeneration();
}

void NamingPage::finishGeneration()
{
    m_stepTimer->stop();
    m_start->setEnabled(true);
    m_stop->setEnabled(false);
    const naming::RunCounts& counts = m_run->counts();
    emit runCounted(counts.drawn, counts.listed, counts.kept, false);
    // A run that could not go on says why once it has stopped.
    if (m_run->end() == naming::RunEnd::Fault)
        MessageBox::show(this, QString::fromStdString(m_run->status().error().message()));
}

bool NamingPage::generationRunning() const
{
    return m_run && m_run->running();
}

void NamingPage::sortCandidatesByAssessment()
{
    m_candidateNames->sortByAssessment();
}

void NamingPage::copyCandidates()
{
    // Every candidate, also those the find box hides, in the order of the list.
    std::vector<std::string> titles;
    for (const ListedName* row : m_candidateNames->allRows())
        titles.push_back(row->title.toStdString());
    const std::string text = naming::copyText(titles);
    if (text.empty())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
    MessageBox::show(this, QStringLiteral("候选名字已经复制到剪辑板"));
}

} // namespace hmf::ui
