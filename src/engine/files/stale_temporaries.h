// Clears away what interrupted saves left behind: the temporary files of
// replaceFileAtomically next to a target, when the process that wrote one
// is gone (or is this one, under a reused id) or the file is over a minute
// old. Another live process's save in progress is left alone. Only names of
// that exact form are touched, never the target itself.
#pragma once
#include <string>

namespace eng {

// Returns how many were removed; problems are logged, never thrown.
int removeStaleTemporaries(const std::string& target);

}  // namespace eng
