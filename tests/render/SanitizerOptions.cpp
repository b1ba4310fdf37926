// Mesa's GL drivers keep allocations past exit, which the leak checker of sanitizer builds would
// report on every rendering test; our own code is leak-checked by the other test programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
