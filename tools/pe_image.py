"""Windows executables as the scripts and tests read them, through pefile (Debian's python3-pefile,
which scripts/setup installs): the machine a program is built for, its COFF symbol count, its
resources, and its bytes with the Authenticode signature set aside."""

import sys

try:
    import pefile
except ImportError:
    # A Python of its own (pyenv, a virtual environment) does not see the system's packages. pefile
    # is pure Python; the system's folder is searched for this import only.
    _SYSTEM_PACKAGES = "/usr/lib/python3/dist-packages"
    sys.path.append(_SYSTEM_PACKAGES)
    try:
        import pefile
    finally:
        sys.path.remove(_SYSTEM_PACKAGES)

SECURITY_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]
RESOURCE_DIRECTORY = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]


def headers(source):
    """The PE headers of a file (a path) or of its bytes, without the data directories parsed."""
    if isinstance(source, (bytes, bytearray)):
        return pefile.PE(data=bytes(source), fast_load=True)
    return pefile.PE(source, fast_load=True)


def is_64bit(path):
    """Whether a Windows program is a 64-bit x86 one (the machine field of its COFF header)."""
    with headers(path) as pe:
        return pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]


def coff_symbol_count(path):
    """NumberOfSymbols of the COFF header: 0 in a stripped program."""
    with headers(path) as pe:
        return pe.FILE_HEADER.NumberOfSymbols


def resources(path):
    """{(type, id): bytes} of a program's resources that have numeric type and id, the first
    language of each."""
    with headers(path) as pe:
        pe.parse_data_directories(directories=[RESOURCE_DIRECTORY])
        root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
        found = {}
        for kind in root.entries if root else []:
            for item in kind.directory.entries:
                if kind.id is None or item.id is None:
                    continue
                data = item.directory.entries[0].data.struct
                found[(kind.id, item.id)] = pe.get_data(data.OffsetToData, data.Size)
        return found


def unsigned_content(data):
    """The bytes of a program as they were before signing: without the certificate table at the end
    of the file, its entry in the data directories and the header checksum, and with the zeros
    that pad the file to 8 bytes before the table."""
    with headers(data) as pe:
        checksum = pe.OPTIONAL_HEADER.get_field_absolute_offset("CheckSum")
        entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[SECURITY_DIRECTORY]
        entry_offset = entry.get_file_offset()
        table_offset, table_size = entry.VirtualAddress, entry.Size  # a file offset, not an address
    content = bytearray(data)
    if table_size:
        del content[table_offset:]
    content[checksum:checksum + 4] = bytes(4)
    content[entry_offset:entry_offset + 8] = bytes(8)
    content += bytes(-len(content) % 8)
    return bytes(content)
