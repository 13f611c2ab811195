// Compiles only while the demonstration's header, private to the program, is
// out of the consumer's reach.
#include <point_list/point_list.h>

#if __has_include("demo.h") || __has_include(<demo.h>) || __has_include(<point_list/demo.h>)
#error "the demonstration's header demo.h is in the consumer's reach"
#endif
