// The program's start-up order, and the wiring between its layers.

int main() {}
