#!/usr/bin/python3
"""Reads a message the way mail programs do (Python's email package) and prints what a reader
sees as JSON: decoded headers, and every leaf part with its type, disposition, file name,
Content-ID and decoded content (text as text, files as their length and the first bytes in hex)."""
import email
import email.policy
import json
import sys

msg = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=email.policy.default)
parts = []
for part in msg.walk():
    if part.is_multipart():
        parts.append({"type": part.get_content_type(), "multipart": True})
        continue
    entry = {"type": part.get_content_type(),
             "disposition": part.get_content_disposition(),
             "filename": part.get_filename(),
             "cid": part.get("Content-ID")}
    payload = part.get_payload(decode=True) or b""
    if part.get_content_maintype() == "text":
        entry["text"] = payload.decode(part.get_content_charset() or "utf-8")
    else:
        entry["size"] = len(payload)
        entry["head"] = payload[:4].hex()
    parts.append(entry)
print(json.dumps({
    "subject": str(msg["Subject"]),
    "from": str(msg["From"]),
    "to": str(msg["To"]) if msg["To"] else "",
    "cc": str(msg["Cc"]) if msg["Cc"] else "",
    "bcc": str(msg["Bcc"]) if msg["Bcc"] else "",
    "replyTo": str(msg["Reply-To"]) if msg["Reply-To"] else "",
    "headerNames": list(msg.keys()),
    "defects": len(msg.defects),
    "parts": parts,
}))
