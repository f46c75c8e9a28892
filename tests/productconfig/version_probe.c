/* A module with nothing but (optionally) a version resource. */
__declspec(dllexport) int version_probe(void) { return 0; }
