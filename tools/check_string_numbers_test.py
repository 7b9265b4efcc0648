#!/usr/bin/env python3
"""Checks check_string_numbers.py on a small source tree of its own."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parent / 'check_string_numbers.py'

SOURCE = '''
constexpr int32_t kNamed = 456;
constexpr int32_t kSecond = 40001;
// SR80(999) in a comment is no call
std::string a() { return SR80(123) + SR80(kNamed) + GR240(77); }
std::string b(bool f) { return SR80(f ? 321 : 654) + SR(kSecond, 0) + ReadHint(65535); }
const char* c(int n) { return XR80(n); }
'''


class CheckStringNumbers(unittest.TestCase):
    def run_on(self, first_table, second_table):
        with tempfile.TemporaryDirectory() as root:
            root = pathlib.Path(root)
            (root / 'core').mkdir()
            (root / 'core/texts.cpp').write_text(SOURCE)
            (root / 'data/strings').mkdir(parents=True)
            (root / 'data/strings/mystring.txt').write_text(first_table)
            (root / 'data/strings/jvstringsx.txt').write_text(second_table)
            return subprocess.run([sys.executable, str(CHECKER), str(root)],
                                  capture_output=True, text=True)

    def test_lists_every_number_without_a_text(self):
        result = self.run_on('# texts\n123\tOne\n321\tThree\n77\t\n', '')
        self.assertEqual(result.returncode, 1)
        missing = sorted(int(line.split(':')[0]) for line in result.stdout.splitlines()
                         if ': no text' in line)
        self.assertEqual(missing, [77, 456, 654, 40001])
        self.assertIn('core/texts.cpp:5', result.stdout)

    def test_passes_when_every_number_has_a_text(self):
        result = self.run_on('77\tSeven\n123\tOne\n321\tA\n456\tB\n654\tC\n', '40001\tD\n')
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_number_given_twice_fails(self):
        result = self.run_on('123\tOne\n123\tAgain\n', '')
        self.assertNotEqual(result.returncode, 0)


if __name__ == '__main__':
    unittest.main()
