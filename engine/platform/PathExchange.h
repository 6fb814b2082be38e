// Swaps the names of two paths (folders, typically) so that neither name is
// ever missing: a restored folder takes the place of the one in use.
#pragma once

#include <string>

namespace te {

// False with errno set when the swap cannot be made; both names are as they
// were then.
bool exchangePaths(const std::string& a, const std::string& b);

} // namespace te
