// Composition root of quill3 (the application shell is not built yet).
int main() { return 0; }
