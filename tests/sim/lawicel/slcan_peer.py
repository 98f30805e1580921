#!/usr/bin/env python3
"""Talks to a LAWICEL adapter through python-can's slcan interface at 500 kBit/s.

usage: slcan_peer.py <tty> <frames to receive> [ID#DATA ...]
Sends the frames given (an identifier of more than 3 digits is an extended one) and prints
every data frame received as "RX <id> <S|E> <data>", all in upper-case hex.
"""
import sys
import time

import can


def main():
    channel, expect, frames = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    bus = can.Bus(interface="slcan", channel=channel, bitrate=500000, sleep_after_open=0)
    got = 0
    try:
        for text in frames:
            ident, data = text.split("#")
            bus.send(can.Message(arbitration_id=int(ident, 16), is_extended_id=len(ident) > 3,
                                 data=bytes.fromhex(data)))
        deadline = time.time() + 10
        while got < expect and time.time() < deadline:
            msg = bus.recv(0.2)
            if msg is None or msg.is_remote_frame:
                continue
            kind = "E" if msg.is_extended_id else "S"
            print(f"RX {msg.arbitration_id:03X} {kind} {bytes(msg.data).hex().upper()}", flush=True)
            got += 1
    finally:
        bus.shutdown()
    return 0 if got == expect else 1


if __name__ == "__main__":
    sys.exit(main())
