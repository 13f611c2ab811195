// Built into every program and library that asks for one C++ standard, with
// STANDARD_ASKED defined as that standard's __cplusplus: a build that is
// silently given another standard, as a library's interface asking for a
// newer one would give it, stops here.
static_assert(__cplusplus == STANDARD_ASKED, "compiled at another C++ standard than it asked for");
