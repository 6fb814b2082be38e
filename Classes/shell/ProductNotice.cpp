#include "shell/ProductNotice.h"

namespace {
// The game is not registered anywhere, and its notice says so rather than inventing a number.
const ProductNotice kProducts[] = {
    {"Tintabel",
     {"Copyright (c) 2026 the Tintabel developers", "Published by the Tintabel developers",
      "Tintabel: no software registration number"}},
    {"Tintabel Lite",
     {"Copyright (c) 2026 the Tintabel developers", "Published by the Tintabel developers",
      "Tintabel Lite: no software registration number"}},
};
} // namespace

const ProductNotice* FindProductNotice(const std::string& hostAppName)
{
    for (const ProductNotice& p : kProducts)
        if (hostAppName == p.productName) return &p;
    return nullptr;
}
