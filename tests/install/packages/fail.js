// The failing custom action of v2_fails.msi. Returning 3 (IDABORT) makes the action fail, and the
// installation rolls back and ends with 1603, without a message box of its own.
function Fail() {
    return 3;
}
