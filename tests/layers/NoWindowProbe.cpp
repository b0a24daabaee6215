// Links one library and does nothing: what it loads is the library's own link interface.
int main()
{
    return 0;
}
