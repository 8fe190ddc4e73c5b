#!/usr/bin/env python3
"""The cross-checks' number reader against the C library's strtod and strtoll
(through ctypes, in the "C" locale as Python starts): the same value, to the
bit, for a table of forms Dorx's files may hold and for random texts."""

import ctypes
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from c_numbers import INT32_MAX, INT32_MIN, c_atol, c_strtod  # noqa: E402

LIBC = ctypes.CDLL(None)
LIBC.strtod.restype = ctypes.c_double
LIBC.strtod.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
LIBC.strtoll.restype = ctypes.c_longlong
LIBC.strtoll.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.c_int]

# Forms the C reader takes: hexadecimal with and without point and exponent,
# overflow and underflow, inf and nan in any case, nan payloads in the
# three bases, and texts that stop early.
CASES = [
    b"0x1p4", b"0x10", b"-0X1.8P-3zz", b"0x", b"0x.", b"0x.8", b"0x1p", b"0x1p+", b"0x1P-2",
    b"0x1.fffffffffffff8p0", b"0x1.00000000000008p0", b"0x1.00000000000018p0",
    b"0x1p-1074", b"0x1p-1075", b"0x1.8p-1075", b"0x1p1024", b"-0x1p99999",
    b"inf", b"-INFINITY", b"infinit", b"+Inf", b"nan", b"-nan", b"NaN(123)", b"nan(0x7f)",
    b"nAn(0X)", b"nan(017)", b"nan(abc)", b"nan(_a)", b"nan(", b"nan()", b"nan(99999999999999999999999)",
    b"  \t1e400", b"-1e400", b"1e-400", b"4.9e-324", b"2.4e-324", b"123456789012345678901234567890",
    b".5", b"1.", b"+.e1", b"1e", b"1e+", b"-", b"", b"abc", b"0.1", b"1,5", b"\v7", b"35 21 38.4",
    b"2147483647", b"2147483648", b"-2147483649", b"-99999999999999999999999", b"  -12abc", b"+7",
]


def bits(x):
    return struct.pack("<d", x)


def c_library_atol(text):
    return max(INT32_MIN, min(INT32_MAX, LIBC.strtoll(text, None, 10)))


def mismatches(texts):
    found = []
    for text in texts:
        if bits(c_strtod(text)) != bits(LIBC.strtod(text, None)):
            found.append("strtod %r: %r, C library %r" % (text, c_strtod(text), LIBC.strtod(text, None)))
        if c_atol(text) != c_library_atol(text):
            found.append("atol %r: %r, C library %r" % (text, c_atol(text), c_library_atol(text)))
    return found


def main():
    generator = random.Random(6)
    alphabet = b"0123456789abcdefxXpPeE+-.infINFnaNty() \t_"
    texts = CASES + [bytes(generator.choice(alphabet) for _ in range(generator.randint(0, 14)))
                     for _ in range(20000)]
    found = mismatches(texts)
    for line in found[:20]:
        print(line)
    print("%d of %d texts read differently from the C library" % (len(found), len(texts)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
