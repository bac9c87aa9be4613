// The program: parse the command line, set up the services, load the first
// scene and run the chosen backend.
//
// Exit codes: 0 done; 2 usage error or no window backend/display;
// 3 content error (file, JSON path, reason); 4 a PNG could not be written;
// 5 a damaged save file (--print-save); 6 another copy owns the data folder.
#pragma once

namespace tintrail {
int run(int argc, char** argv);
}
