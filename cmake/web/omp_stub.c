/* The photo generator asks the OpenMP runtime for one thread; in the browser
   libimagequant is built without OpenMP and there is only one. */
void omp_set_num_threads(int count)
{
    (void)count;
}

int omp_get_max_threads(void)
{
    return 1;
}
