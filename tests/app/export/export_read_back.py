#!/usr/bin/env python3
"""Exports registers through the program's command line and reads them back:
the CSV with Python's csv module (every field checked), the QIF line by line.

Usage: export_read_back.py REGISTER_FIXTURE VANTREL
"""
import csv
import fcntl
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

FIXTURE, VANTREL = sys.argv[1], sys.argv[2]

HEADER = ["number", "date", "payee", "memo", "category", "category_description",
          "amount", "cleared", "voided", "tax_item", "kind"]

# One register item per case: what is stored (number, date, payee, memo,
# category, amount, credit, cleared, voided, tax), the CSV row expected, and
# the QIF entry expected (None when the item is left out of the QIF).
ITEMS = [
    ("check",
     (101, "03/07/91", "Grocer", "week 10", "W", "12.5", 0, 0, 0, 1),
     ["101", "1991-03-07", "Grocer", "week 10", "W", "Withdrawals", "-12.50",
      "no", "no", "yes", "check"],
     ["D03/07/1991", "T-12.50", "N101", "PGrocer", "Mweek 10", "LWithdrawals", "^"]),
    ("online-banking payment, cleared, one-digit date fields",
     (7, "1/2/92", "Power Co", "", "W", "80", 0, 1, 0, 0),
     ["7", "1992-01-02", "Power Co", "", "W", "Withdrawals", "-80.00",
      "yes", "no", "no", "check"],
     ["D01/02/1992", "T-80.00", "N7", "PPower Co", "LWithdrawals", "CX", "^"]),
    ("deposit",
     (6001, "03/08/91", ".Deposit-ATM", "pay", "D", "1000.25", 1, 0, 0, 0),
     ["6001", "1991-03-08", ".Deposit-ATM", "pay", "D", "Deposit", "1000.25",
      "no", "no", "no", "deposit"],
     ["D03/08/1991", "T1000.25", "P.Deposit-ATM", "Mpay", "LDeposit", "^"]),
    ("withdrawal other than a check",
     (6002, "03/09/91", ".Withdrawal-ATM", "cash", "W", "40", 0, 0, 0, 0),
     ["6002", "1991-03-09", ".Withdrawal-ATM", "cash", "W", "Withdrawals", "-40.00",
      "no", "no", "no", "withdrawal"],
     ["D03/09/1991", "T-40.00", "P.Withdrawal-ATM", "Mcash", "LWithdrawals", "^"]),
    ("credit adjustment",
     (6003, "03/10/91", ".Misc", "", "J", "0.01", 1, 0, 0, 0),
     ["6003", "1991-03-10", ".Misc", "", "J", "CR Adjust", "0.01",
      "no", "no", "no", "deposit"],
     ["D03/10/1991", "T0.01", "P.Misc", "LCR Adjust", "^"]),
    ("voided check",
     (102, "03/11/91", "Grocer", "void me", "W", "9.99", 0, 0, 1, 0),
     ["102", "1991-03-11", "Grocer", "void me", "W", "Withdrawals", "-9.99",
      "no", "yes", "no", "check"],
     None),
    ("comma, quote and non-ASCII text",
     (103, "03/12/91", 'Caf\xe9 "Le, Nid"', 'cr\xe8me, "br\xfbl\xe9e" \u20ac', "W", "7.25",
      0, 0, 0, 0),
     ["103", "1991-03-12", 'Café "Le, Nid"', 'crème, "brûlée" €', "W", "Withdrawals",
      "-7.25", "no", "no", "no", "check"],
     ["D03/12/1991", "T-7.25", "N103", 'PCafé "Le, Nid"', 'Mcrème, "brûlée" €',
      "LWithdrawals", "^"]),
    ("year 69, the last of 20xx",
     (104, "12/31/69", "Future", "", "W", "1", 0, 0, 0, 0),
     ["104", "2069-12-31", "Future", "", "W", "Withdrawals", "-1.00",
      "no", "no", "no", "check"],
     ["D12/31/2069", "T-1.00", "N104", "PFuture", "LWithdrawals", "^"]),
    ("year 70, the first of 19xx",
     (105, "01/01/70", "Past", "", "W", "1", 0, 0, 0, 0),
     ["105", "1970-01-01", "Past", "", "W", "Withdrawals", "-1.00",
      "no", "no", "no", "check"],
     ["D01/01/1970", "T-1.00", "N105", "PPast", "LWithdrawals", "^"]),
    ("a date the entry rule lets through but no calendar has",
     (106, "02/30/91", "Odd", "", "Q", "2", 0, 0, 0, 0),
     ["106", "02/30/91", "Odd", "", "Q", "", "-2.00", "no", "no", "no", "check"],
     ["D02/30/91", "T-2.00", "N106", "POdd", "^"]),
]


def fixture_table(items, account_path):
    lines = ["account\t0\tChecking Account\t",
             "account\t1\tSavings\t" + account_path,
             "account\t2\tEmpty\tempty/",
             "account\t3\tDamaged\tdamaged/"]
    for _, stored, _, _ in items:
        number, date, payee, memo, category, amount, credit, cleared, voided, tax = stored
        # The same items in account 0 and in account 1, which has a data path of its own.
        for account in ("0", "1"):
            lines.append("\t".join(["item", account, str(number), date, payee, memo, category,
                                    amount, str(credit), str(cleared), str(voided), str(tax)]))
    return ("\n".join(lines) + "\n").encode("cp1252")


class ExportReadBack(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.data = os.path.join(cls.tmp.name, "data")
        os.mkdir(cls.data)
        cls.own_path = os.path.join(cls.tmp.name, "savings") + "/"
        os.mkdir(cls.own_path)
        for sub in ("empty", "damaged"):
            os.mkdir(os.path.join(cls.data, sub))
        subprocess.run([FIXTURE, cls.data], input=fixture_table(ITEMS, cls.own_path), check=True)
        # A data file cut inside its header cannot be opened.
        os.truncate(os.path.join(cls.data, "damaged", "Checks.IDT"), 10)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def export(self, name, *extra):
        out = os.path.join(self.tmp.name, name)
        result = subprocess.run([VANTREL, "--data-dir", self.data, "--export", out, *extra],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return out

    def read_csv(self, path):
        with open(path, newline="", encoding="utf-8") as f:
            return list(csv.reader(f, strict=True))

    def expected_rows(self):
        return sorted((row for _, _, row, _ in ITEMS), key=lambda row: int(row[0]))

    def test_csv_every_field(self):
        for account in ("0", "1"):
            with self.subTest(account=account):
                path = self.export("register%s.csv" % account, "--account", account)
                rows = self.read_csv(path)
                self.assertEqual(rows[0], HEADER)
                self.assertEqual(rows[1:], self.expected_rows())
                with open(path, "rb") as f:
                    raw = f.read()
                # RFC 4180 ends every record with CRLF.
                self.assertEqual(raw.count(b"\r\n"), len(ITEMS) + 1)
                self.assertEqual(raw.count(b"\n"), len(ITEMS) + 1)

    def test_qif_line_by_line(self):
        path = self.export("register.qif")
        with open(path, encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
        self.assertEqual(lines[-1], "")
        expected = ["!Type:Bank"]
        for _, stored, _, entry in sorted(ITEMS, key=lambda item: item[1][0]):
            if entry is not None:
                expected += entry
        self.assertEqual(lines[:-1], expected)

    def test_register_without_items(self):
        self.assertEqual(self.read_csv(self.export("empty.csv", "--account", "2")), [HEADER])
        with open(self.export("empty.out", "--account", "2", "--format", "QIF")) as f:
            self.assertEqual(f.read(), "!Type:Bank\n")

    def test_export_while_the_program_runs(self):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   XDG_CONFIG_HOME=os.path.join(self.tmp.name, "config"))
        env.pop("VANTREL_QUIT_AFTER_FIRST_PAINT", None)
        program = subprocess.Popen([VANTREL, "--data-dir", self.data], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.assertTrue(self.wait_for_lock(os.path.join(self.data, "vantrel.lock")))
            rows = self.read_csv(self.export("while-running.csv"))
            self.assertEqual(rows[1:], self.expected_rows())
        finally:
            program.send_signal(signal.SIGKILL)
            program.wait()

    @staticmethod
    def wait_for_lock(path):
        for _ in range(600):
            try:
                with open(path) as f:
                    try:
                        fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
                    except BlockingIOError:
                        return True
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        return False

    def test_failures_leave_no_file(self):
        cases = [
            ("missing account", ["--account", "9"], "out.csv", 1, 'no account "9"'),
            ("unreadable data set", ["--account", "3"], "out.csv", 1, "cannot read the data set"),
            ("unknown extension", [], "out.txt", 2, "cannot tell the format"),
            ("unknown format", ["--format", "xls"], "out.csv", 2, "unknown export format"),
            ("unwritable directory", [], "no-such-dir/out.csv", 1, "cannot write"),
        ]
        for name, extra, file, status, message in cases:
            with self.subTest(name):
                out = os.path.join(self.tmp.name, file)
                result = subprocess.run(
                    [VANTREL, "--data-dir", self.data, "--export", out, *extra],
                    capture_output=True, text=True)
                self.assertEqual(result.returncode, status)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(out))
        # Nor a temporary file beside it.
        self.assertEqual([n for n in os.listdir(self.tmp.name) if n.startswith("out")], [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
