#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the mailboxes smtp_server.py filled (or a folder of .eml files) with Python's email
package, as a mail program would, and prints what the tests check as JSON:

  {"ADDRESS or FILE": [{"to", "from", "reply_to", "subject" (decoded), "subject_raw", "date",
    "message_id", "mime_version", "structure", "text", "html", "attachments": [{"name", "type",
    "size", "head"}], "defects"}]}

    read_mailboxes.py FOLDER
"""
import email
import email.policy
import json
import os
import sys


def structure(part):
    if part.is_multipart():
        return [part.get_content_type(), [structure(p) for p in part.iter_parts()]]
    return part.get_content_type()


def read(path):
    with open(path, "rb") as f:
        raw = f.read()
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    head = raw.split(b"\r\n\r\n", 1)[0]
    unfolded = head.decode("ascii", "replace").replace("\r\n ", " ").replace("\r\n\t", " ")
    out = {
        "to": str(msg["To"]), "from": str(msg["From"]),
        "reply_to": str(msg["Reply-To"]) if msg["Reply-To"] else None,
        "subject": str(msg["Subject"]),
        "subject_raw": next((line[8:].strip() for line in unfolded.split("\r\n")
                             if line.lower().startswith("subject:")), None),
        "date": str(msg["Date"]), "message_id": str(msg["Message-ID"]),
        "mime_version": str(msg["MIME-Version"]), "structure": structure(msg),
        "text": None, "html": None, "attachments": [],
        "defects": [str(d) for d in msg.defects],
        "header_bytes_ascii": all(b < 0x80 for b in head),
    }
    for part in msg.walk():
        if part.is_multipart():
            continue
        out["defects"] += [str(d) for d in part.defects]
        if part.get_content_disposition() == "attachment":
            data = part.get_payload(decode=True)
            out["attachments"].append({"name": part.get_filename(),
                                       "type": part.get_content_type(), "size": len(data),
                                       "head": data[:5].decode("latin-1")})
        elif part.get_content_type() == "text/plain":
            out["text"] = part.get_content()
            out["text_encoding"] = part["Content-Transfer-Encoding"]
        elif part.get_content_type() == "text/html":
            out["html"] = part.get_content()
            out["html_encoding"] = part["Content-Transfer-Encoding"]
    return out


def main():
    top = sys.argv[1]
    result = {}
    for root, _, files in sorted(os.walk(top)):
        for name in sorted(files):
            if not name.endswith(".eml"):
                continue
            key = os.path.relpath(root, top) if root != top else name
            result.setdefault(key, []).append(read(os.path.join(root, name)))
    print(json.dumps(result))


if __name__ == "__main__":
    main()
