/* The least a run can cost: the exact bytes of a run of point_list_demo whose
 * target (7,7) removes no point, handed to stdout in a single fwrite. The
 * Korean texts are code page 949 bytes, as the demo writes them. */
#include <stdio.h>

/* "데이터 수:5" (number of data items) in code page 949 */
#define COUNT_LINE "\xB5\xA5\xC0\xCC\xC5\xCD \xBC\xF6:5\n\n"
#define POINTS "(1,2)\n(2,3)\n(3,4)\n(4,5)\n(5,6)\n"

static const char kRun[] =
    "srand() 7 7\n\n\n" COUNT_LINE POINTS "\n\n\n\n" COUNT_LINE POINTS "\n\n";

int main(void) { return fwrite(kRun, 1, sizeof kRun - 1, stdout) == sizeof kRun - 1 ? 0 : 1; }
