#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

#include <cstdint>

class QButtonGroup;
class QRadioButton;

// A frame without caption holding one group of options, of which at most one
// is chosen; none may be chosen at first, and the program may clear them all.
class OptionGroup : public QFrame {
    Q_OBJECT
public:
    // One option per (objectName, caption) pair, in order.
    OptionGroup(QWidget* parent, const QList<QPair<QString, QString>>& options);

    QRadioButton* option(int index) const { return m_options.at(index); }
    int count() const { return static_cast<int>(m_options.size()); }

    bool anyChosen() const;
    // The option's flag as stored: -1 when chosen, 0 otherwise.
    std::int16_t flag(int index) const;
    // Writes an option from a stored flag: non-zero chooses it (clearing the
    // others of the group), zero clears it.
    void setFlag(int index, std::int16_t value);
    void clear();

private:
    QList<QRadioButton*> m_options;
    QButtonGroup* m_group;
};
