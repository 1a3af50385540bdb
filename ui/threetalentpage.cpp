/*
 * Shows the three-talents table's text, passed through fromEngineText, in a read-only plain-text
 * box that fills the page within an 8-pixel margin.
 */
#include "ui/threetalentpage.h"

#include "core/tables.h"
#include "ui/richtext.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace hmf::ui {

ThreeTalentPage::ThreeTalentPage(const core::Tables& tables, QWidget* parent) : QWidget(parent)
{
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("编辑框6"));
    // The text is read once, at construction, so later changes to the tables do not reach this
    // page.
    m_text->setPlainText(fromEngineText(tables.threeTalents.text()));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_text);
}

} // namespace hmf::ui
