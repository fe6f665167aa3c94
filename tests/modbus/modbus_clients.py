#!/usr/bin/python3
"""tavo-cli run --modbus against clients we did not write: mbpoll and pymodbus.

usage: modbus_clients.py TAVO_CLI RESOURCES_DIR PLANT_SEQ

The plant program: L000 is always on, L001 follows CB00, G000 takes CN00 and G001
holds 70000 (more than one register holds, so the word order shows).
"""
import grp
import os
import shutil
import stat
import signal
import socket
import subprocess
import sys
import tempfile
import time

from pymodbus.client import ModbusTcpClient

TIMEOUT = 30.0  # generous: the machine may be loaded
HOST = "127.0.0.1"


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message, flush=True)


def wait_for(condition, what, limit=TIMEOUT):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    fail("timed out waiting for " + what)


def free_port():
    with socket.socket() as s:
        s.bind((HOST, 0))
        return s.getsockname()[1]


class Controller:
    """One tavo-cli run of the plant project, serving Modbus on a free port."""

    def __init__(self, cli, home, project, extra):
        self.process = None
        for _ in range(5):  # another program may take the free port first
            self.port = free_port()
            if self._start(cli, home, project, extra):
                return
        fail("tavo-cli run never served Modbus")

    def _start(self, cli, home, project, extra):
        self.out = open(os.path.join(home, "out.txt"), "w+")
        self.err = open(os.path.join(home, "err.txt"), "w+")
        args = [cli, "run", project, "--home", home, "--modbus", "%s:%d" % (HOST, self.port)] + extra
        self.process = subprocess.Popen(args, stdout=self.out, stderr=self.err)
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            self.out.seek(0)
            if ("modbus: %s:%d" % (HOST, self.port)) in self.out.read():
                return True
            if self.process.poll() is not None:
                self.err.seek(0)
                print("run ended: " + self.err.read(), flush=True)
                return False
            time.sleep(0.02)
        self.process.kill()
        fail("tavo-cli run did not report its Modbus server")

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("tavo-cli run did not stop on SIGTERM")
        self.err.seek(0)
        check(status == 0, "the run stops cleanly (status %d, %s)" % (status, self.err.read().strip()))


def mbpoll(port, args):
    command = ["mbpoll", "-m", "tcp", "-p", str(port), "-0", "-1", "-o", "5"] + args
    done = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT)
    return done.returncode, done.stdout + done.stderr


def mbpoll_values(port, args):
    """The values mbpoll reads: {reference: value}."""
    status, text = mbpoll(port, args + [HOST])
    if status != 0:
        fail("mbpoll %s: %s" % (" ".join(args), text))
    values = {}
    for line in text.splitlines():
        if line.startswith("[") and "]:" in line:
            ref, value = line.split("]:")
            values[int(ref[1:])] = int(value.split()[0])
    return values


def client(port):
    c = ModbusTcpClient(HOST, port=port, timeout=10)
    if not c.connect():
        fail("pymodbus cannot connect")
    return c


def closed_by_server(sock):
    sock.settimeout(TIMEOUT)
    try:
        return sock.recv(100) == b""
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False


def exception_code(response):
    return getattr(response, "exception_code", None) if response.isError() else None


def test_mbpoll(port):
    coils = mbpoll_values(port, ["-t", "0", "-r", "0", "-c", "4"])
    check(coils == {0: 0, 1: 0, 2: 0, 3: 0}, "mbpoll reads CB00-CB03 as coils 0-3")
    wait_for(lambda: mbpoll_values(port, ["-t", "0", "-r", "4096", "-c", "2"]) == {4096: 1, 4097: 0},
             "the program's L000 at coil 4096")
    check(True, "mbpoll reads L000-L001 as coils 4096-4097")
    status, text = mbpoll(port, ["-t", "4:int", "-r", "512", HOST, "--", "-123456"])
    check(status == 0, "mbpoll writes CN00 as the register pair 512-513: " + text.strip().splitlines()[-1])
    wait_for(lambda: mbpoll_values(port, ["-t", "4:int", "-r", "16384", "-c", "2"]) == {16384: -123456, 16386: 70000},
             "G000 = CN00 and G001 = 70000, low word first")
    check(True, "mbpoll reads G000-G001 as register pairs at 16384, with the program's answer to CN00")


def test_pymodbus(port):
    c = client(port)
    check(not c.write_coil(0, True).isError(), "pymodbus sets CB00")
    wait_for(lambda: c.read_coils(4097, 1).bits[0], "L001 following CB00")
    check(True, "the program answers CB00 with L001")
    c.write_register(513, 7)  # the high half of CN00 alone
    regs = c.read_holding_registers(512, 2).registers
    check(regs == [(-123456) & 0xFFFF, 7], "a write of one half keeps the other: %s" % regs)
    stats = c.read_input_registers(0, 14).registers
    words = [stats[i] | stats[i + 1] << 16 for i in range(0, 14, 2)]
    check(words[0] > 0 and 15000 <= words[1] <= 40000,
          "the statistics: scans %d, mean period %d us" % (words[0], words[1]))
    cases = [("coil past CB", c.read_coils(256, 1), 2), ("coils across CBFF", c.read_coils(250, 10), 2),
             ("coil past L", c.write_coil(8192, True), 2), ("register below CN", c.read_holding_registers(511, 1), 2),
             ("register past G", c.write_register(24576, 1), 2), ("input past the statistics", c.read_input_registers(13, 2), 2),
             ("discrete inputs", c.read_discrete_inputs(0, 1), 1)]
    for what, response, code in cases:
        check(exception_code(response) == code, "%s gets exception %d" % (what, code))
    c.close()


def test_client_limit(port):
    clients = [client(port) for _ in range(32)]
    for c in clients:
        if c.read_coils(4096, 1).isError():
            fail("one of 32 clients was not served")
    check(True, "32 clients are served at once")
    with socket.create_connection((HOST, port), timeout=TIMEOUT) as extra:
        check(closed_by_server(extra), "the 33rd client is refused")
    clients.pop().close()
    replacement = wait_for(lambda: (lambda c: c if not c.read_coils(4096, 1).isError() else None)(client(port)),
                           "a client in the freed place")
    check(True, "a client is served again once one of the 32 left")
    for c in clients + [replacement]:
        c.close()


def test_garbage(port):
    keeper = client(port)
    frames = [b"GET / HTTP/1.1\r\nHost: x\r\n\r\n",
              bytes([0, 1, 0, 0, 0xFF, 0xFF, 1, 3]) + b"\0" * 300,  # length far past a frame
              bytes([0, 1, 0, 7, 0, 6, 1, 1, 0, 0, 0, 1]),  # not the Modbus protocol
              bytes([0, 1, 0, 0, 0, 9, 1, 1, 0, 0, 0, 1, 9, 9, 9])]  # trailing bytes
    for frame in frames:
        with socket.create_connection((HOST, port), timeout=TIMEOUT) as s:
            s.sendall(frame)
            check(closed_by_server(s), "garbage %r... closes its connection" % frame[:8])
        check(keeper.read_coils(4096, 1).bits[0], "another client keeps working")
    keeper.close()


def test_read_only(port):
    c = client(port)

    def seen():
        return (c.read_coils(0, 2).bits[:2], c.read_coils(4096, 1).bits[:1],
                c.read_holding_registers(512, 1).registers, c.read_holding_registers(16384, 4).registers)

    wait_for(lambda: c.read_coils(4096, 1).bits[0], "the program scanning")
    before = seen()
    for what, response in [("write_coil", c.write_coil(1, True)), ("write_register", c.write_register(512, 5)),
                           ("write_coils", c.write_coils(4096, [False])),
                           ("write_registers", c.write_registers(16384, [1, 2]))]:
        check(exception_code(response) == 1, "read-only: %s is refused" % what)
    after = seen()
    check(after == before, "read-only: reads work and nothing was written: %s %s" % (before, after))
    c.close()


def test_block_shared_with_group(group):
    st = os.stat("/dev/shm" + os.environ["TAVO_TEST_SHARED_BLOCK"])
    check(stat.S_IMODE(st.st_mode) == 0o660 and st.st_gid == group,
          "--shared-group: the block is mode 0660 and the group's (%o, %d)" % (stat.S_IMODE(st.st_mode), st.st_gid))


def test_refused_arguments(cli, home, project):
    cases = [(["--modbus", "1502", "--no-exchange"], "--modbus without the block"),
             (["--modbus", "localhost:1502"], "a host name"),
             (["--modbus", "70000"], "a port out of range"),
             (["--shared-group", "no_such_group_tavo"], "an unknown group")]
    for extra, what in cases:
        done = subprocess.run([cli, "run", project, "--home", home, "--seconds", "1"] + extra,
                              capture_output=True, timeout=TIMEOUT)
        check(done.returncode == 2, "refused with status 2: %s (%d)" % (what, done.returncode))


def main():
    cli, resources, seq = sys.argv[1:4]
    os.environ["TAVO_NO_SHUTDOWN"] = "1"
    os.environ["TAVO_TEST_SHARED_BLOCK"] = "/tavo_mmf_test_modbus_%d" % os.getpid()
    home = tempfile.mkdtemp(prefix="tavo-modbus-")
    try:
        for f in ("RegPC.def", "FunPC.def", "CmtPC.CMT"):
            shutil.copy(os.path.join(resources, f), home)
        project = os.path.join(home, "plant", "plant.tav")
        for args in (["new", "plant"], ["rebuild", seq, project], ["compile", project]):
            done = subprocess.run([cli] + args + ["--home", home], capture_output=True, timeout=TIMEOUT)
            if done.returncode != 0:
                fail("tavo-cli %s: %s" % (args[0], done.stderr.decode(errors="replace")))
        run = Controller(cli, home, project, [])
        try:
            test_mbpoll(run.port)
            test_pymodbus(run.port)
            test_client_limit(run.port)
            test_garbage(run.port)
        finally:
            run.stop()
        test_refused_arguments(cli, home, project)
        group = os.getegid()
        run = Controller(cli, home, project, ["--modbus-read-only", "--shared-group", grp.getgrgid(group).gr_name])
        try:
            test_read_only(run.port)
            test_block_shared_with_group(group)
        finally:
            run.stop()
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
