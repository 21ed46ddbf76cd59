#include "certificates/inspeccion/InspeccionPower.h"

#include <algorithm>
#include <array>
#include <functional>

namespace InspeccionPower {

double suma(const QList<double>& products) {
    // Four lines and a fifth slot that stays 0; the smallest of the five is
    // left out. With no negative product (the form refuses them) that slot
    // is never one of the four counted.
    std::array<double, 5> p{};
    for (int i = 0; i < 4 && i < products.size(); ++i)
        p[std::size_t(i)] = products.at(i);
    std::stable_sort(p.begin(), p.end(), std::greater<>());
    return p[0] + p[1] + (p[2] + p[3]) / 2;
}

} // namespace InspeccionPower
