#include "common/WindowRegistry.h"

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

QWidget* open(int tipoCertificado, Kind kind) {
    const auto it = table().constFind(keyOf(tipoCertificado, kind));
    if (it == table().constEnd() || !*it)
        return nullptr;
    QWidget* window = (*it)();
    opened().insert(keyOf(tipoCertificado, kind), window);
    return window;
}

QWidget* current(int tipoCertificado, Kind kind) {
    return opened().value(keyOf(tipoCertificado, kind)).data();
}

void clear() {
    table().clear();
    opened().clear();
}

} // namespace WindowRegistry
