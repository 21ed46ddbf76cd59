#include "common/WindowRegistry.h"

#include <QHash>

namespace WindowRegistry {

namespace {
QHash<QPair<int, int>, Factory>& table() {
    static QHash<QPair<int, int>, Factory> entries;
    return entries;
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
    return (*it)();
}

void clear() {
    table().clear();
}

} // namespace WindowRegistry
