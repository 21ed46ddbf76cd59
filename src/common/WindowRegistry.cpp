/*
 * Keeps two process-wide tables keyed by certificate type and window kind: the factories that
 * add() registers, and a guarded pointer to the window that open() last made for each key. Because
 * that pointer is a QPointer, current() turns null on its own once the window is deleted on
 * closing. openModal() is open() with application modality set before showing, plus a local event
 * loop.
 */
#include "common/WindowRegistry.h"

#include <QEventLoop>
#include <QHash>
#include <QPointer>

namespace WindowRegistry {

namespace {
QHash<QPair<int, int>, Factory>& table() {
    static QHash<QPair<int, int>, Factory> entries;
    return entries;
}
QHash<QPair<int, int>, QPointer<QWidget>>& opened() {
    static QHash<QPair<int, int>, QPointer<QWidget>> windows;
    return windows;
}
QPair<int, int> keyOf(int tipo, Kind kind) {
    return {tipo, static_cast<int>(kind)};
}
} // namespace

void add(int tipoCertificado, Kind kind, Factory factory) {
    table().insert(keyOf(tipoCertificado, kind), std::move(factory));
}

bool has(int tipoCertificado, Kind kind) {
    return table().contains(keyOf(tipoCertificado, kind));
}

QWidget* open(int tipoCertificado, Kind kind, const Preparation& prepare) {
    const auto it = table().constFind(keyOf(tipoCertificado, kind));
    // A key registered with an empty factory counts as absent here, although has() still answers
    // true for it.
    if (it == table().constEnd() || !*it)
        return nullptr;
    QWidget* window = (*it)();
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (prepare)
        prepare(window);
    // Stored before show(), so code run while the window shows already finds it through current().
    opened().insert(keyOf(tipoCertificado, kind), window);
    window->show();
    return window;
}

bool openModal(int tipoCertificado, Kind kind) {
    // Held in a QPointer because WA_DeleteOnClose deletes the window when it closes, which also
    // ends the loop below.
    const QPointer<QWidget> window =
        open(tipoCertificado, kind, [](QWidget* w) { w->setWindowModality(Qt::ApplicationModal); });
    if (!window)
        return false;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (window->isVisible())
        loop.exec();
    return true;
}

QWidget* current(int tipoCertificado, Kind kind) {
    return opened().value(keyOf(tipoCertificado, kind)).data();
}

void clear() {
    table().clear();
    // Only the pointers are forgotten; windows still open stay open.
    opened().clear();
}

} // namespace WindowRegistry
