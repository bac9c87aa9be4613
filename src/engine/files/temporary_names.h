// The names replaceFileAtomically gives its temporary files: the target's
// own name followed by ".tmp-PID-N" (the writing process and a counter), in
// the target's folder.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

std::string temporaryName(const std::string& target, pid_t pid, uint64_t n);
// The process that made `name` when it is a temporary of `targetName` (both
// plain file names, no folder), or none.
std::optional<pid_t> temporaryOwner(const std::string& name, const std::string& targetName);

}  // namespace eng
