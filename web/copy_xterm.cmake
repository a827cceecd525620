# xterm.js into the site folder: its module, its style sheet and its
# licence, which goes wherever it does. The module's last line names a
# source map that the site leaves out, so the line goes too.
#   cmake -D FROM=node_modules/@xterm/xterm -D TO=site -P copy_xterm.cmake
file(READ ${FROM}/lib/xterm.mjs module)
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*\n?$" "\n" module "${module}")
file(WRITE ${TO}/xterm.mjs "${module}")
file(COPY_FILE ${FROM}/css/xterm.css ${TO}/xterm.css)
file(COPY_FILE ${FROM}/LICENSE ${TO}/xterm-LICENSE.txt)
