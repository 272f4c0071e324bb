#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A stand-in for the desktop's notification service on the test's own session bus: every Notify
call is written to the log (argv[1]) as one JSON line; stops by itself after ten minutes."""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

LOG = sys.argv[1]


class Notifications(dbus.service.Object):
    next_id = 0

    @dbus.service.method("org.freedesktop.Notifications", in_signature="susssasa{sv}i",
                         out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(json.dumps({"app": str(app), "icon": str(icon), "summary": str(summary),
                                  "body": str(body)}) + "\n")
        Notifications.next_id += 1
        return dbus.UInt32(Notifications.next_id)

    @dbus.service.method("org.freedesktop.Notifications", out_signature="ssss")
    def GetServerInformation(self):
        return ("stand-in", "rinkbook tests", "1", "1.2")


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.Notifications", bus)
Notifications(bus, "/org/freedesktop/Notifications")
print("ready", flush=True)
loop = GLib.MainLoop()
GLib.timeout_add_seconds(600, loop.quit)
loop.run()
