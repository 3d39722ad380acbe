// Linked with every layer's every object file, so that the link-time
// optimiser sees each definition of every type once and reports two
// different types of one name. The program itself does nothing.
int main() { return 0; }
