#pragma once
// In-place repair of the save document's sub-records. A sub-record may have
// been damaged on disk or edited by hand; each owner fixes what it reads so
// that a wrong type anywhere becomes a sound value instead of a crash.
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "services/record.h"

namespace repair {

/// `parent[key]` as an object, replaced by `fresh()` when missing or not an
/// object. `parent` must be an object.
Record& object(Record& parent, std::string_view key, const std::function<Record()>& fresh);

/// Makes `value[key]` a whole number from `least` to `most`; a missing or
/// non-whole value becomes `fallback`, a smaller one `least`, a larger one
/// `most` (a damaged or edited save never counts past what the data allows).
int64_t whole(Record& value, std::string_view key, int64_t fallback, int64_t least,
              int64_t most = std::numeric_limits<int64_t>::max());

/// Makes `value[key]` a text; anything else becomes `fallback`.
void text(Record& value, std::string_view key, std::string_view fallback);

/// Makes `value[key]` a boolean; anything else becomes `fallback`.
void boolean(Record& value, std::string_view key, bool fallback);

}  // namespace repair
