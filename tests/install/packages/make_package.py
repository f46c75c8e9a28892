"""Builds the test packages of "Corvane Sample" for the installation tests (called by CMakeLists.txt).

    make_package.py certs --dir DIR
        A test root "Corvane Test Root" and code-signing certificates issued by it: "Corvane
        Solutions" (signer.*), "Northwind Traders Test" (other.*) and "Corvane Solutions Ltd"
        (similar.*, a name that merely contains the publisher's). Each is made once: what exists is
        kept, so that the root the Wine prefix trusts stays the same.
    make_package.py build --wxs FILE --out FILE --package-code GUID [--dialog DIR] [-D NAME=VALUE]...
        Compiles the source with wixl, fixes the package code, and with --dialog adds the authored
        dialog from the IDT files in DIR (Dialog, Control, ControlEvent, TextStyle) to the user
        interface sequence, before ExecuteAction.
    make_package.py sign --in FILE --out FILE --cert PEM --key PEM --ca PEM
        Signs a package with osslsigncode (the chain is the certificate and the root).
    make_package.py corrupt --out FILE
        A few KiB that are not a Windows Installer package.

Every output is written to a temporary file first and renamed, so that an interrupted build leaves
nothing that looks finished.
"""

import argparse
import os
import subprocess
import sys
import tempfile

DIALOG_TABLES = ("Dialog", "Control", "ControlEvent", "TextStyle")
# Before ExecuteAction (1300) and after CostFinalize (1000), where the folder is known.
DIALOG_SEQUENCE = 1250


def run(*args, cwd=None):
    result = subprocess.run(args, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.stderr.write(result.stdout.decode("utf-8", "replace"))
        raise SystemExit("make_package: %s failed with %d" % (args[0], result.returncode))


def temporary_next_to(path):
    fd, tmp = tempfile.mkstemp(prefix=".", suffix=".tmp", dir=os.path.dirname(os.path.abspath(path)))
    os.close(fd)
    os.unlink(tmp)
    return tmp


SIGNERS = (("signer", "/O=Corvane Solutions/CN=Corvane Solutions"),
           ("other", "/O=Northwind Traders/CN=Northwind Traders Test"),
           ("similar", "/O=Corvane Solutions/CN=Corvane Solutions Ltd"))


def make_certs(args):
    os.makedirs(args.dir, exist_ok=True)

    def exists(*names):
        return all(os.path.exists(os.path.join(args.dir, n)) for n in names)

    def openssl(*a):
        run("openssl", *a, cwd=args.dir)

    if not exists("ca.pem", "ca.key", "ca.der"):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3650", "-sha256",
                "-subj", "/O=Corvane Solutions/CN=Corvane Test Root", "-keyout", "ca.key", "-out", "ca.pem",
                "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign",
                "-addext", "subjectKeyIdentifier=hash")
        openssl("x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der")
    with open(os.path.join(args.dir, "codesign.ext"), "w", encoding="ascii") as f:
        f.write("basicConstraints=critical,CA:FALSE\n"
                "keyUsage=critical,digitalSignature\n"
                "extendedKeyUsage=codeSigning\n"
                "subjectKeyIdentifier=hash\n"
                "authorityKeyIdentifier=keyid\n")
    for stem, subject in SIGNERS:
        if exists(stem + ".pem", stem + ".key"):
            continue
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", subject,
                "-keyout", stem + ".key", "-out", stem + ".csr")
        openssl("x509", "-req", "-in", stem + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-CAcreateserial", "-days", "3650", "-sha256", "-extfile", "codesign.ext",
                "-out", stem + ".pem")


def msibuild_sql(package, query):
    run("msibuild", package, "-q", query)


def build(args):
    tmp = temporary_next_to(args.out)
    try:
        # wixl finds the files the source names relative to the source's folder.
        defines = []
        for d in args.define:
            defines += ["-D", d]
        run("wixl", "-a", "x86", *defines, "-o", tmp, os.path.basename(args.wxs),
            cwd=os.path.dirname(os.path.abspath(args.wxs)))
        # wixl picks a new package code on every run; a fixed one keeps each package the same
        # package from one build to the next.
        version = dict(d.split("=", 1) for d in args.define).get("Version", "")
        run("msibuild", tmp, "-s", "Corvane Sample " + version, "Corvane Solutions", "Intel;1033",
            "{%s}" % args.package_code.upper())
        if args.dialog:
            imports = []
            for table in DIALOG_TABLES:
                imports += ["-i", os.path.join(args.dialog, table + ".idt")]
            run("msibuild", tmp, *imports)
            # Not while the product is removed: a removal from the installer runs with the full
            # user interface too, and must not wait for a button.
            msibuild_sql(tmp, "INSERT INTO `InstallUISequence` (`Action`, `Condition`, `Sequence`) "
                              "VALUES ('SetupDialog', 'NOT REMOVE', %d)" % DIALOG_SEQUENCE)
        os.replace(tmp, args.out)
    finally:
        if os.path.exists(tmp):
            os.unlink(tmp)


def sign(args):
    tmp = temporary_next_to(args.out)
    chain = tmp + ".chain.pem"
    try:
        with open(chain, "wb") as out:
            for part in (args.cert, args.ca):
                with open(part, "rb") as f:
                    out.write(f.read())
        run("osslsigncode", "sign", "-certs", chain, "-key", args.key, "-h", "sha256",
            "-n", "Corvane Sample", "-in", args.input, "-out", tmp)
        os.replace(tmp, args.out)
    finally:
        for p in (tmp, chain):
            if os.path.exists(p):
                os.unlink(p)


def corrupt(args):
    # Text, not a compound file: opening it as a package must fail at once.
    line = b"Corvane Sample test file: this is not a Windows Installer package.\r\n"
    tmp = temporary_next_to(args.out)
    with open(tmp, "wb") as f:
        f.write((line * (4096 // len(line) + 1))[:4096])
    os.replace(tmp, args.out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("certs")
    p.add_argument("--dir", required=True)
    p.set_defaults(func=make_certs)
    p = commands.add_parser("build")
    p.add_argument("--wxs", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--package-code", required=True)
    p.add_argument("--dialog")
    p.add_argument("-D", dest="define", action="append", default=[])
    p.set_defaults(func=build)
    p = commands.add_parser("sign")
    p.add_argument("--in", dest="input", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--ca", required=True)
    p.set_defaults(func=sign)
    p = commands.add_parser("corrupt")
    p.add_argument("--out", required=True)
    p.set_defaults(func=corrupt)
    args = parser.parse_args()
    args.func(args)


if __name__ == "__main__":
    main()
