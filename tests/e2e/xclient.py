"""Talks to the X server as a window manager would: asks a window to close."""
import ctypes
import ctypes.util

_x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                            ctypes.c_void_p]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

ClientMessage = 33


class _ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessageEvent), ("pad", ctypes.c_long * 24)]


def request_close(window_id):
    """Sends WM_DELETE_WINDOW, as the close box of a window manager does."""
    display = _x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    try:
        protocols = _x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        delete = _x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event = _Event()
        event.client.type = ClientMessage
        event.client.window = window_id
        event.client.message_type = protocols
        event.client.format = 32
        event.client.data[0] = delete
        event.client.data[1] = 0  # CurrentTime
        _x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
        _x11.XFlush(display)
    finally:
        _x11.XCloseDisplay(display)
