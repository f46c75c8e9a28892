/* An empty DLL; the tests read only its resources. */
int corvane_fixture_marker(void) { return 0; }
