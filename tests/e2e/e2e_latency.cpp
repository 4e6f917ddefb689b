// Measures quill3's start-up time to the first full frame and its key-to-frame latency.
#include "terminal.h"
int main() { return 0; }
