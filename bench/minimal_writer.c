/* The least a run can cost: the exact bytes of a run of point_list_demo whose
 * target (7,7) removes no point, handed to stdout in a single fwrite. The
 * bytes are the tests' oracle's, which bench/run_bytes.cpp writes into
 * run_bytes.h. */
#include <stdio.h>

#include "run_bytes.h"

int main(void) { return fwrite(RUN_BYTES, 1, RUN_SIZE, stdout) == RUN_SIZE ? 0 : 1; }
