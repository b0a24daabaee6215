#!/bin/sh
# Fails when the program loads Qt Widgets or Qt WebEngine, naming what it loads.
# usage: check-no-window.sh PROGRAM
program=$1
loaded=$(ldd "$program") || { echo "ldd cannot read $program"; exit 1; }
window=$(printf '%s\n' "$loaded" | grep -E 'libQt6(Widgets|WebEngine[A-Za-z]*)\.so' | awk '{print $1}')
if [ -n "$window" ]; then
  echo "$(basename "$program") loads window libraries:"
  printf '  %s\n' $window
  exit 1
fi
echo "$(basename "$program") loads no window library"
