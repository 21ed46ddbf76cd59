#pragma once

class QPushButton;
class QBoxLayout;
class QWidget;

// The "Acceptar" / "Cancel·lar" pair at the foot of a window, right-aligned,
// named cmdAcceptar and cmdCancelar.
struct AcceptCancelRow {
    QPushButton* cmdAcceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // Creates both buttons in the owner and adds the row to the layout.
    static AcceptCancelRow addTo(QBoxLayout* layout, QWidget* owner);
};
