#!/usr/bin/env python3
"""Makes a Wine prefix open http and https addresses with the link recorder instead of a browser.

    register.py <wine-run> <linkrecorder.exe>

<wine-run> runs Wine in the prefix (the build's wine-run script); the recorder's path is a Linux
path, reached from Wine through drive Z:."""

import subprocess
import sys

wine_run, recorder = sys.argv[1], sys.argv[2]
command = '"Z:%s" "%%1"' % recorder.replace("/", "\\")
for scheme in ("http", "https"):
    subprocess.run([wine_run, "reg", "add", "HKCR\\%s\\shell\\open\\command" % scheme, "/ve", "/d", command, "/f"],
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True, timeout=120)
