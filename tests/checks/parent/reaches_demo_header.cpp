// The demonstration's header, which no project that takes the list may see.
#include "demo.h"

int main() { return 0; }
