"""Keys pressed on the virtual display as a person presses them on a keyboard: through the X
server's test extension (XTEST), which the server treats as real key strokes. They go to the window
that has the display's input focus and reach the program through Wine's own keyboard handling, as a
person's keys do (no message is posted to any window)."""

import ctypes
import os
import time

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

# The modifiers a chord may name, as the keys a person holds down.
MODIFIERS = {"shift": "Shift_L", "alt": "Alt_L", "ctrl": "Control_L"}


def _keycode(display, name):
    keysym = _x11.XStringToKeysym(name.encode("ascii"))
    code = _x11.XKeysymToKeycode(display, keysym) if keysym else 0
    if not code:
        raise ValueError("no key %r on the display's keyboard" % name)
    return code


def press(*chords, pause=0.3, pointer=(2, 2)):
    """Presses each chord in turn, `pause` seconds apart: a chord is one key (an X key name: "Tab",
    "Return", "Escape", "t") or modifiers and a key joined by "+" ("shift+Tab", "alt+c"). The pointer
    rests at `pointer` first (inside the Wine desktop window at the display's corner), where the
    display's focus follows it."""
    display = _x11.XOpenDisplay(os.environ["DISPLAY"].encode("ascii"))
    if not display:
        raise AssertionError("cannot open the display %r" % os.environ.get("DISPLAY"))
    try:
        _xtst.XTestFakeMotionEvent(display, 0, pointer[0], pointer[1], 0)
        for chord in chords:
            *held, key = chord.split("+")
            codes = [_keycode(display, MODIFIERS[m.lower()]) for m in held] + [_keycode(display, key)]
            for code in codes:
                _xtst.XTestFakeKeyEvent(display, code, 1, 0)
            for code in reversed(codes):
                _xtst.XTestFakeKeyEvent(display, code, 0, 0)
            _x11.XSync(display, 0)
            time.sleep(pause)
    finally:
        _x11.XCloseDisplay(display)
