"""Numbers read from text the way Dorx reads them: C's atol and strtod in the
"C" locale, as the C library does them (strtoll saturating to 32 bits;
strtod with decimal and hexadecimal forms, "inf", "infinity" and "nan" in
any case, and "nan(...)" with its payload)."""

import re
import struct

C_SPACE = b" \t\n\v\f\r"
_DECIMAL = re.compile(rb"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")
_HEX = re.compile(rb"([+-]?)0[xX](?:[0-9a-fA-F]+\.?[0-9a-fA-F]*|\.[0-9a-fA-F]+)(?:[pP][+-]?\d+)?")
_INF = re.compile(rb"([+-]?)inf(?:inity)?", re.I)
_NAN = re.compile(rb"([+-]?)nan(?:\(([0-9A-Za-z_]*)\))?", re.I)
_INTEGER = re.compile(rb"[+-]?\d+")
_QUIET_NAN_BITS = 0x7FF8000000000000
_PAYLOAD_MASK = (1 << 51) - 1
_SIGN_BIT = 1 << 63
INT32_MIN, INT32_MAX = -2 ** 31, 2 ** 31 - 1


def _as_bytes(text):
    return text.encode("latin-1") if isinstance(text, str) else text


def c_atol(text):
    """Leading decimal integer after white space, else 0; beyond 32 bits it
    saturates (strtoll, then the range of a 32-bit value)."""
    match = _INTEGER.match(_as_bytes(text).lstrip(C_SPACE))
    if not match:
        return 0
    return max(INT32_MIN, min(INT32_MAX, int(match.group(0))))


def _unsigned_base0(digits):
    """strtoull(digits, &end, 0) when it reads all of digits, else None."""
    try:
        if re.fullmatch(rb"0[xX][0-9a-fA-F]+", digits):
            value = int(digits[2:], 16)
        elif re.fullmatch(rb"0[0-7]*", digits):
            value = int(digits, 8)
        elif re.fullmatch(rb"[1-9][0-9]*", digits):
            value = int(digits)
        else:
            return None
    except ValueError:
        return None
    return min(value, 2 ** 64 - 1)


def _nan(negative, payload_text):
    bits = _QUIET_NAN_BITS
    if payload_text is not None:
        payload = _unsigned_base0(payload_text) if payload_text else 0
        if payload is not None:
            bits |= payload & _PAYLOAD_MASK
    if negative:
        bits |= _SIGN_BIT
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def _hex(match):
    try:
        return float.fromhex(match.group(0).decode())
    except OverflowError:
        return float("-inf") if match.group(1) == b"-" else float("inf")


def c_strtod(text):
    """The longest leading number of text (bytes or str) after white space,
    as strtod reads it in the "C" locale; no number gives 0."""
    text = _as_bytes(text).lstrip(C_SPACE)
    match = _HEX.match(text)
    if match:
        return _hex(match)
    match = _DECIMAL.match(text)
    if match:
        return float(match.group(0))
    match = _INF.match(text)
    if match:
        return float("-inf") if match.group(1) == b"-" else float("inf")
    match = _NAN.match(text)
    if match:
        return _nan(match.group(1) == b"-", match.group(2))
    return 0.0
