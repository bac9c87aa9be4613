#include "app/run.h"

int main(int argc, char** argv) { return tintrail::run(argc, argv); }
