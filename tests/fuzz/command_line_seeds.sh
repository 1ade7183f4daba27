#!/usr/bin/env bash
# Seeds for the command line target: byte 0 the command, arguments split at 0x01, 0x00, then
# standard input.
set -euo pipefail
corpus=$1
seed=0
put() { printf '%b' "$1" > "$corpus/seed$((seed++))"; }
put '\x00-\x00001\t2\n3\t4\n'                        # det of rows
put '\x01-\x00[1 2; 3 4]'                            # inv of a bracketed matrix
put '\x02-\x01--cols\x013\x001\n2\n3\n4\n5\n6\n'     # tr of one value per line
put '\x03-\x01-\x00001 2\n'                          # mul with both from standard input
put '\x04-\x00001 1 2\n2 2 4\n'                      # solve, infinitely many solutions
put '\x04-\x01--cols\x018858\x00\n'                  # solve, one equation in 8857 unknowns
# rref on the worker thread with a big integer: FLINT's cache of that thread must be freed
put '\x06-\x01--cols\x01471\x00\n\n33\n42\n3344444444444444444444444444444444444444\n5\n4\n42\n33\n5\n'
put '\x05-\x01--format\x01fractions\x001/2 1/3\n1/4 1/5\n'
put '\x06-\x01--separator\x01,\x001,5;2\n3;4\n'
put '\x80--help\x00'
put '\x00-\x01--strict\x00001 x\n3 4\n'
