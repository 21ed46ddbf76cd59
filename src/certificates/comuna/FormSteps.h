#pragma once

#include "certificates/shared/FormControls.h"
#include "common/Regional.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdint>

// Small steps of the common-installation and service-line forms.
namespace FormSteps {

// A check box as stored: 1 ticked, 0 not.
inline std::int16_t checkValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// A number box: 0 when empty; a text that is no number leaves the member.
inline void copyNumber(const QLineEdit* box, double& member) {
    if (box->text().isEmpty())
        member = 0;
    else
        FormControls::readNumber(box->text(), &member);
}

// The date box as stored: dd/mm/yyyy, or as typed when it is no date.
inline QString dateText(const QString& typed) {
    const QDate date = Regional::parseDate(typed);
    return date.isValid() ? Regional::formatDate(date) : typed;
}

inline QHBoxLayout* row(QVBoxLayout* page) {
    auto* line = new QHBoxLayout;
    page->addLayout(line);
    return line;
}

inline void addLabelled(QGridLayout* grid, int r, int c, QWidget* parent, const QString& caption,
                        QWidget* control) {
    grid->addWidget(FormControls::label(parent, caption), r, c);
    grid->addWidget(control, r + 1, c);
}

} // namespace FormSteps
